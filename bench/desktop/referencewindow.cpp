// The reference program of the start-up and memory comparison: a bare window with the same
// controls as the main window (a menu bar, five buttons, 120 push buttons in the same grid).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QString>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    // The name the start-up probe waits for, as the program's main window has it.
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Pelizo reference"));
    for (const char16_t* title : {u"スタート", u"レベル", u"桁数", u"演算", u"ヘルプ"}) {
        window.menuBar()->addMenu(QString::fromUtf16(title));
    }
    auto* client = new QWidget(&window);
    client->setFixedSize(505, 516);
    struct Button {
        const char16_t* caption;
        int left, width;
    };
    for (const Button& b :
         {Button{u"スタート：初級", 8, 105}, Button{u"１桁", 120, 49}, Button{u"和：○○", 176, 65},
          Button{u"Time:  0:00:00", 304, 113}, Button{u"終了", 440, 49}}) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), client);
        button->setGeometry(b.left, 8, b.width, 33);
    }
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 15; ++row) {
            const int index = 15 * column + row;
            auto* block = new QPushButton(QStringLiteral(" %1").arg(index % 100), client);
            block->setGeometry(16 + 60 * column, 480 - 30 * row, 60, 30);
        }
    }
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
