// What a screen reader learns of a block: where it stands, its number, chosen and hinted.
#include "blockaccessible.h"

#include "blockbutton.h"
#include "blockindex.h"
#include "spokentexts.h"

namespace pelizo::ui {

BlockAccessible::BlockAccessible(BlockButton* block)
    : QAccessibleWidget(block, QAccessible::Button) {}

void BlockAccessible::install() { QAccessible::installFactory(&BlockAccessible::create); }

QAccessibleInterface* BlockAccessible::create(const QString& className, QObject* object) {
    // Qt offers the factory objects of other classes too, and null leaves those to its other
    // factories. The match on the full name, pelizo::ui::BlockButton, is what makes the cast below
    // valid.
    if (className != QLatin1String(BlockButton::staticMetaObject.className())) return nullptr;
    return new BlockAccessible(static_cast<BlockButton*>(object));
}

// The cast holds because the constructor accepts nothing but a BlockButton.
const BlockButton& BlockAccessible::block() const {
    return *static_cast<const BlockButton*>(widget());
}

QString BlockAccessible::text(QAccessible::Text which) const {
    switch (which) {
        case QAccessible::Name:
            return blockSpokenName(blockColumn(block().index()), blockRow(block().index()),
                                   block().text());
        case QAccessible::Description:
            return blockSpokenState(block().isChosen(), block().isHinted());
        default:
            return QAccessibleWidget::text(which);
    }
}

// BlockButton::setMarks only announces that the selected state changed; the value itself is read
// here, so marks_ must be set before the announcement, as it is there.
QAccessible::State BlockAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = block().isChosen();
    return state;
}

}  // namespace pelizo::ui
