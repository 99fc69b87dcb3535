// Pelizo: opens the main window and runs the event loop.
#include <QApplication>

#include "appsetup.h"
#include "mainwindow.h"
#include "randomsource.h"
#include "timeofday.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    pelizo::ClockSeededRandom random;
    pelizo::LocalTimeOfDay timeOfDay;
    pelizo::ui::MainWindow window(random, timeOfDay, QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
