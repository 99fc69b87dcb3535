// The one style of the application: the platform's look, with every push button in the program's
// classic bevel and no icons on the buttons of message boxes.
#include "applicationstyle.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStyleOption>

#include "contrast.h"

namespace pelizo::ui {

ApplicationStyle::ApplicationStyle() = default;

const QStyle& ApplicationStyle::styleFor(const QWidget* widget) const {
    if (qobject_cast<const QPushButton*>(widget)) return buttons_;
    return *baseStyle();
}

QStyle& ApplicationStyle::styleFor(QWidget* widget) {
    if (qobject_cast<QPushButton*>(widget)) return buttons_;
    return *baseStyle();
}

void ApplicationStyle::polish(QWidget* widget) { styleFor(widget).polish(widget); }

void ApplicationStyle::unpolish(QWidget* widget) { styleFor(widget).unpolish(widget); }

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    styleFor(widget).drawPrimitive(element, option, painter, widget);
}

// Alt gives the menu bar the keyboard with its first title selected, yet a platform style like
// Fusion marks a title only while its menu is open: there the one that has the keyboard is drawn
// as an open one's title, so the player sees where the arrow keys and Enter will act.
// A selected title or item is written in the theme's selection text colour where that reads on
// the selection colour, else in black or white, as the chosen block is: themes pair white with
// a middle blue that it reads on at less than 4.5 : 1.
void ApplicationStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || (element != CE_MenuBarItem && element != CE_MenuItem)) {
        styleFor(widget).drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem shown(*item);
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (element == CE_MenuBarItem && bar && bar->hasFocus() && (option->state & State_Selected)) {
        shown.state |= State_Sunken;
    }
    const QPalette::ColorGroup group = shown.palette.currentColorGroup();
    shown.palette.setColor(group, QPalette::HighlightedText,
                           readableTextOn(shown.palette.color(group, QPalette::Highlight),
                                          shown.palette.color(group, QPalette::HighlightedText)));
    styleFor(widget).drawControl(element, &shown, painter, widget);
}

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
    styleFor(widget).drawComplexControl(control, option, painter, widget);
}

QSize ApplicationStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                         const QSize& size, const QWidget* widget) const {
    return styleFor(widget).sizeFromContents(type, option, size, widget);
}

QRect ApplicationStyle::subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget) const {
    return styleFor(widget).subElementRect(element, option, widget);
}

QRect ApplicationStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl subControl, const QWidget* widget) const {
    return styleFor(widget).subControlRect(control, option, subControl, widget);
}

QStyle::SubControl ApplicationStyle::hitTestComplexControl(ComplexControl control,
                                                           const QStyleOptionComplex* option,
                                                           const QPoint& position,
                                                           const QWidget* widget) const {
    return styleFor(widget).hitTestComplexControl(control, option, position, widget);
}

int ApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    return styleFor(widget).pixelMetric(metric, option, widget);
}

// No push button of the program carries an icon; the platform style would give the OK and
// キャンセル of a message box one each.
int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return styleFor(widget).styleHint(hint, option, widget, returnData);
}

int ApplicationStyle::layoutSpacing(QSizePolicy::ControlType control1,
                                    QSizePolicy::ControlType control2, Qt::Orientation orientation,
                                    const QStyleOption* option, const QWidget* widget) const {
    return styleFor(widget).layoutSpacing(control1, control2, orientation, option, widget);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    return styleFor(widget).standardIcon(icon, option, widget);
}

QPixmap ApplicationStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                                         const QWidget* widget) const {
    return styleFor(widget).standardPixmap(pixmap, option, widget);
}

}  // namespace pelizo::ui
