// The menu bar of the main window: the five menus with their items, check marks and separators.
#include "mainmenus.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "gamesettings.h"

namespace pelizo::ui {

namespace {

QMenu* addMenu(QMenuBar& bar, const char* name, const QString& title) {
    QMenu* menu = bar.addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(checkable);
    return item;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

// One checkable item per row of a table of the settings, captioned by `captionOf` of the row.
// One of them is the setting, so they are one exclusive group, which menus draw as radio items;
// the handlers still write every check mark of the group.
template <typename Row, std::size_t n, typename CaptionOf>
std::array<QAction*, n> addCheckItems(QMenu* menu, const char* prefix,
                                      const std::array<Row, n>& table, CaptionOf captionOf) {
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    std::array<QAction*, n> items{};
    for (std::size_t i = 0; i < n; ++i) {
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
        items[i] = addItem(menu, name, QString::fromUtf8(captionOf(table[i])), true);
        group->addAction(items[i]);
    }
    return items;
}

}  // namespace

MainMenus::MainMenus(QMenuBar& bar) {
    startMenu = addMenu(bar, "m1", QStringLiteral("スタート"));
    startItem = addItem(startMenu, QStringLiteral("m1a"), QStringLiteral("開始"), false);
    replayItem = addItem(startMenu, QStringLiteral("m1b"), QStringLiteral("再開"), false);
    addSeparator(startMenu, "s1");
    listItem = addItem(startMenu, QStringLiteral("m1c"), QStringLiteral("一覧"), false);
    addSeparator(startMenu, "s2");
    quitItem = addItem(startMenu, QStringLiteral("m1d"), QStringLiteral("終了"), false);
    startItem->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    quitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    levelMenu = addMenu(bar, "m2", QStringLiteral("レベル"));
    levelItems = addCheckItems(levelMenu, "kyu", levelTable, [](const Level& l) { return l.name; });

    digitsMenu = addMenu(bar, "m3", QStringLiteral("桁数"));
    digitsItems = addCheckItems(digitsMenu, "ke", digitsNames, [](const char* n) { return n; });

    operationMenu = addMenu(bar, "m4", QStringLiteral("演算"));
    operationItems = addCheckItems(operationMenu, "en", operationNames,
                                   [](const OperationName& o) { return o.symbol; });

    helpMenu = addMenu(bar, "m5", QStringLiteral("ヘルプ"));
    hintItem = addItem(helpMenu, QStringLiteral("m5a"), QStringLiteral("サーチ"), false);
    undoItem = addItem(helpMenu, QStringLiteral("m5b"), QStringLiteral("１つ前"), false);
    addSeparator(helpMenu, "s3");
    explainItem = addItem(helpMenu, QStringLiteral("m5c"), QStringLiteral("説明"), false);
    undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    explainItem->setShortcut(QKeySequence(Qt::Key_F1));
}

}  // namespace pelizo::ui
