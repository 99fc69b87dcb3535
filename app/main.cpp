// Pelizo: opens the main window and runs the event loop.
#include <QApplication>
#include <QMainWindow>

#include "appsetup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    QMainWindow window;
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Pelizo (n.Vasku)"));
    window.show();
    return app.exec();
}
