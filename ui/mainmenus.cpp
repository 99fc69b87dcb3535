// The menu bar of the main window: the five menus with their items, check marks and separators.
#include "mainmenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pelizo::ui {

namespace {

// The bar owns the returned menu, so the caller keeps a plain pointer and must not delete it.
QMenu* addMenu(QMenuBar& bar, const char* name, const QString& title) {
    QMenu* menu = bar.addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The menu owns the item. A checkable item flips its own mark when chosen, before the handler
// runs.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(checkable);
    return item;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

// The items join no QActionGroup, so nothing here keeps a single mark in a group; SettingsMenus
// does that by writing every mark again after a choice.
template <std::size_t n>
std::array<QAction*, n> addCheckItems(QMenu* menu, const char* prefix,
                                      const std::array<QString, n>& captions) {
    std::array<QAction*, n> items{};
    for (std::size_t i = 0; i < n; ++i) {
        // Numbered from 0: prefix "kyu" with four captions gives kyu_0 to kyu_3.
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
        items[i] = addItem(menu, name, captions[i], true);
    }
    return items;
}

}  // namespace

// The order of the calls is the order on screen. All items start enabled and unchecked until
// SettingsMenus sets them.
MainMenus::MainMenus(QMenuBar& bar) {
    startMenu = addMenu(bar, "m1", QStringLiteral("スタート"));
    startItem = addItem(startMenu, QStringLiteral("m1a"), QStringLiteral("開始"), false);
    replayItem = addItem(startMenu, QStringLiteral("m1b"), QStringLiteral("再開"), false);
    addSeparator(startMenu, "s1");
    listItem = addItem(startMenu, QStringLiteral("m1c"), QStringLiteral("一覧"), false);
    addSeparator(startMenu, "s2");
    quitItem = addItem(startMenu, QStringLiteral("m1d"), QStringLiteral("終了"), false);

    levelMenu = addMenu(bar, "m2", QStringLiteral("レベル"));
    // The position is the level index that SettingsMenus compares, so 初級 must stay at 1 if it is
    // there in levelTable. The count is spelled out because a braced list cannot deduce it; a
    // missing caption would compile and leave an empty item.
    levelItems = addCheckItems<4>(levelMenu, "kyu",
                                  {QStringLiteral("練習"), QStringLiteral("初級"),
                                   QStringLiteral("中級"), QStringLiteral("上級")});

    digitsMenu = addMenu(bar, "m3", QStringLiteral("桁数"));
    // Here position i stands for i + 1 digits: ２桁 at 1 is checked when the setting is 2.
    digitsItems =
        addCheckItems<2>(digitsMenu, "ke", {QStringLiteral("１桁"), QStringLiteral("２桁")});

    operationMenu = addMenu(bar, "m4", QStringLiteral("演算"));
    operationItems = addCheckItems<4>(
        operationMenu, "en",
        {QStringLiteral("和"), QStringLiteral("差"), QStringLiteral("積"), QStringLiteral("商")});

    helpMenu = addMenu(bar, "m5", QStringLiteral("ヘルプ"));
    hintItem = addItem(helpMenu, QStringLiteral("m5a"), QStringLiteral("サーチ"), false);
    undoItem = addItem(helpMenu, QStringLiteral("m5b"), QStringLiteral("１つ前"), false);
    addSeparator(helpMenu, "s3");
    explainItem = addItem(helpMenu, QStringLiteral("m5c"), QStringLiteral("説明"), false);
}

}  // namespace pelizo::ui
