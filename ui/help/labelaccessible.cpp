// What a screen reader learns of a text of the help window: a label whose text it can read.
#include "labelaccessible.h"

#include <QLabel>
#include <QVariant>

namespace pelizo::ui {

namespace {

constexpr char readAsTextProperty[] = "pelizoReadAsText";

}  // namespace

LabelAccessible::LabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

void LabelAccessible::install() { QAccessible::installFactory(&LabelAccessible::create); }

void LabelAccessible::readLabelsAsText(QWidget& window) {
    window.setProperty(readAsTextProperty, true);
}

QAccessibleInterface* LabelAccessible::create(const QString& className, QObject* object) {
    if (className != QLatin1String("QLabel")) return nullptr;
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->window()->property(readAsTextProperty).toBool()) return nullptr;
    return new LabelAccessible(label);
}

const QLabel& LabelAccessible::label() const { return *static_cast<const QLabel*>(widget()); }

void* LabelAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LabelAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Name) return spoken();
    return QAccessibleWidget::text(which);
}

// What the window names the label, else its text: a reader that reads the label line by line
// or in flat review hears the same words as one that reads its name, "まるまる" rather than
// the names of the symbols it shows.
QString LabelAccessible::spoken() const {
    const QString name = label().accessibleName();
    return name.isEmpty() ? label().text() : name;
}

void LabelAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString LabelAccessible::text(int startOffset, int endOffset) const {
    return spoken().mid(startOffset, endOffset - startOffset);
}

int LabelAccessible::characterCount() const { return static_cast<int>(spoken().size()); }

// The label's place on the screen stands for each of its characters: enough for a reader to
// know where the text is and to point the mouse at it.
QRect LabelAccessible::characterRect(int) const { return rect(); }

int LabelAccessible::offsetAtPoint(const QPoint& point) const {
    return rect().contains(point) ? 0 : -1;
}

QString LabelAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace pelizo::ui
