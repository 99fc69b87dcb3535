// What a screen reader learns of a dialog of the program: its controls, less those that another
// one already says.
#include "dialogaccessible.h"

#include <QDialog>
#include <QVariant>

namespace pelizo::ui {

namespace {

constexpr char spokenElsewhere[] = "pelizoSpokenWithAnother";

}  // namespace

DialogAccessible::DialogAccessible(QWidget* dialog)
    : QAccessibleWidget(dialog, QAccessible::Dialog) {}

void DialogAccessible::install() { QAccessible::installFactory(&DialogAccessible::create); }

// Asked for each class of an object from the most derived one up: a message box has its own
// interface by then, and the program's dialogs reach QDialog.
QAccessibleInterface* DialogAccessible::create(const QString& className, QObject* object) {
    if (className != QLatin1String(QDialog::staticMetaObject.className())) return nullptr;
    return new DialogAccessible(static_cast<QWidget*>(object));
}

void DialogAccessible::speakWithAnother(QWidget& control) {
    control.setProperty(spokenElsewhere, true);
}

bool DialogAccessible::spokenWithAnother(const QObject& object) {
    return object.property(spokenElsewhere).toBool();
}

// Qt's list of accessible children, less the ones said by another label.
QList<QAccessibleInterface*> DialogAccessible::shownChildren() const {
    QList<QAccessibleInterface*> shown;
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface* each = QAccessibleWidget::child(i);
        if (!each) continue;
        const QObject* object = each->object();
        if (object && spokenWithAnother(*object)) continue;
        shown.append(each);
    }
    return shown;
}

int DialogAccessible::childCount() const { return static_cast<int>(shownChildren().size()); }

QAccessibleInterface* DialogAccessible::child(int index) const {
    const QList<QAccessibleInterface*> shown = shownChildren();
    return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
}

int DialogAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return static_cast<int>(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

}  // namespace pelizo::ui
