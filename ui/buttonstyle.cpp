// The look of the program's push buttons: the classic raised bevel, lit under the pointer.
#include "buttonstyle.h"

#include <QAbstractButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace pelizo::ui {

namespace {

// How much of the selection colour the face takes under the pointer: enough to see where the
// pointer is, little enough that the number stays the thing to read.
constexpr int hoverTintPercent = 15;

bool isLit(const QStyleOption& option) {
    const QStyle::State state = option.state;
    return (state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled) &&
           !(state & (QStyle::State_Sunken | QStyle::State_On));
}

// The face of a button under the pointer, for a face of `face` and a selection colour of
// `highlight`.
QColor hoverFace(const QColor& face, const QColor& highlight) {
    const auto mix = [](int from, int to) {
        return (from * (100 - hoverTintPercent) + to * hoverTintPercent + 50) / 100;
    };
    return QColor(mix(face.red(), highlight.red()), mix(face.green(), highlight.green()),
                  mix(face.blue(), highlight.blue()));
}

}  // namespace

ButtonStyle::ButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

// The classic style has no hover look, so it does not ask for the events that tell a button
// that the pointer came or went.
void ButtonStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QAbstractButton*>(widget)) widget->setAttribute(Qt::WA_Hover, true);
}

void ButtonStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QAbstractButton*>(widget)) widget->setAttribute(Qt::WA_Hover, false);
    QProxyStyle::unpolish(widget);
}

// The tint is handed to the classic style as the face colour, so it fills exactly the face that
// style fills, inside the bevel, on whatever device pixels a fractional scale puts it.
void ButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != PE_PanelButtonCommand || !button || !isLit(*button)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionButton lit(*button);
    lit.palette.setColor(QPalette::Button, hoverFace(option->palette.color(QPalette::Button),
                                                     option->palette.color(QPalette::Highlight)));
    QProxyStyle::drawPrimitive(element, &lit, painter, widget);
}

}  // namespace pelizo::ui

namespace pelizo::ui {

// The bevel keeps its width in pixels when the design shrinks, the caption does not: on a small
// screen "Time:  0:00:00" is wider than the space inside the bevel and would lose its last digit
// to the clip. The shrunk window lets such a caption, still centred, reach over the bevel, which
// its glyphs' own side bearings mostly keep clear of; at the design's size it stays as the
// classic style draws it.
void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const auto* control = qobject_cast<const QWidget*>(widget);
    if (element != CE_PushButtonLabel || !button || !control ||
        !control->property(wideCaptionProperty).toBool() ||
        button->fontMetrics.horizontalAdvance(button->text) <= button->rect.width()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton wide(*button);
    wide.rect.setLeft(0);
    wide.rect.setRight(control->width() - 1);
    QProxyStyle::drawControl(element, &wide, painter, widget);
}

}  // namespace pelizo::ui
