// Application-wide set-up shared by the program and its GUI tests: Japanese texts and fonts, the
// one style of every window, and what a screen reader hears of the blocks,
// the windows and the news.
#include "appsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "announcer.h"
#include "applicationicon.h"
#include "applicationstyle.h"
#include "blockaccessible.h"
#include "dialogaccessible.h"
#include "fonts.h"
#include "game.h"
#include "labelaccessible.h"

namespace pelizo::ui {

void setUpApplication(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The toolkit's own texts (context menus, standard buttons) in Japanese; where the file is
    // missing they stay English, and the message boxes set their button texts themselves.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    installFontSubstitutes();
    // The desktop file name lets a desktop match the windows to the installed entry and icon;
    // the window icon is the main window's (MainWindow), which its own windows inherit.
    QGuiApplication::setDesktopFileName(desktopFileName());
    app.setFont(designFont(plainFontPoints));
    QApplication::setStyle(new ApplicationStyle);
    BlockAccessible::install();
    DialogAccessible::install();
    LabelAccessible::install();
    Announcer::install();
}

}  // namespace pelizo::ui
