// The look of the program's push buttons: the classic raised bevel, lit under the pointer.
#include "buttonstyle.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "focusframe.h"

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

// The bevel keeps its width in pixels when the design shrinks, the caption does not: on a small
// screen "Time:  0:00:00" is wider than the space inside the bevel and would lose its last digit
// to the clip. The shrunk window lets such a caption, still centred, reach over the bevel up to
// the button's edges, which its glyphs' own side bearings mostly keep clear of; at the design's
// size it stays as the classic style draws it.
constexpr qreal narrowestSpacingPercent = 92.0;

bool widensCaption(const QStyleOptionButton& button, const QWidget* widget) {
    return widget && widget->property(wideCaptionProperty).toBool() &&
           button.fontMetrics.horizontalAdvance(button.text) > button.rect.width();
}

}  // namespace

bool ButtonStyle::BevelKey::operator==(const BevelKey& other) const {
    return size == other.size && colours == other.colours;
}

size_t qHash(const ButtonStyle::BevelKey& key, size_t seed) {
    return qHashMulti(seed, key.size.width(), key.size.height(),
                      qHashBits(key.colours.data(), sizeof(key.colours)));
}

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

// The focus frame keeps clear of the caption (drawFocusFrameClearOfCaption).
// The tint is handed to the classic style as the face colour, so it fills exactly the face that
// style fills, inside the bevel, on whatever device pixels a fractional scale puts it.
void ButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const auto* pushButton = qobject_cast<const QPushButton*>(widget);
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    if (element == PE_FrameFocusRect && pushButton && focus &&
        drawFocusFrameClearOfCaption(*painter, *focus, *pushButton, *this)) {
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != PE_PanelButtonCommand || !button) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionButton face(*button);
    if (isLit(*button)) {
        face.palette.setColor(QPalette::Button,
                              hoverFace(option->palette.color(QPalette::Button),
                                        option->palette.color(QPalette::Highlight)));
    }
    if (!drawBevelCopy(face, painter, widget)) {
        QProxyStyle::drawPrimitive(element, &face, painter, widget);
    }
}

// The classic bevel is four lines and a fill in five opaque colours, the same for every block of
// a size, and it covers every pixel of its rectangle. Where it lands on whole device pixels at
// the device's own pixel size, nothing about it depends on where it lands: it is drawn once into
// a copy and from then on copied. The first picture of the main window draws 120 bevels; the
// classic style takes about 54,000 instructions for each, a copy under a fifth of that (valgrind
// --tool=callgrind, start to first paint). The copies are named by size and colours, not by
// palette, so the palettes that each opening of the records window brings add none; looking one
// up is cheaper by a name of numbers than by a string, which would cost half of what it saves.
bool ButtonStyle::drawBevelCopy(const QStyleOptionButton& button, QPainter* painter,
                                const QWidget* widget) const {
    const State state = button.state;
    const bool sunken = state & (State_Sunken | State_On);
    // The plain raised or pressed bevel alone: a checked button's fill is a pattern that
    // follows the painter's origin, a pressed default button draws a frame instead.
    if (!(state & (State_Raised | State_On | State_Sunken)) ||
        ((state & State_On) && !(state & State_Sunken)) ||
        ((button.features & QStyleOptionButton::DefaultButton) && (state & State_Sunken))) {
        return false;
    }
    const QRect& rect = button.rect;
    const QPalette& colours = button.palette;
    const QBrush& fill = colours.brush(QPalette::Button);
    if (rect.width() <= 4 || rect.height() <= 4 || fill.style() != Qt::SolidPattern) return false;
    const QColor lines[4] = {sunken ? colours.shadow().color() : colours.light().color(),
                             sunken ? colours.light().color() : colours.shadow().color(),
                             sunken ? colours.dark().color() : colours.button().color(),
                             sunken ? colours.button().color() : colours.dark().color()};
    BevelKey key{rect.size(), {}};
    for (int i = 0; i < 5; ++i) {
        const QColor& colour = i < 4 ? lines[i] : fill.color();
        if (colour.alpha() != 255) return false;
        key.colours[i] = colour.rgb();
    }
    const QTransform toDevice = painter->deviceTransform();
    const bool wholePixels = toDevice.type() <= QTransform::TxTranslate &&
                             toDevice.dx() == qRound(toDevice.dx()) &&
                             toDevice.dy() == qRound(toDevice.dy());
    if (!wholePixels || painter->device()->devicePixelRatio() != 1 || painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->testRenderHint(QPainter::Antialiasing)) {
        return false;
    }
    QPixmap& picture = bevels_[key];
    if (picture.isNull()) {
        // Sizes and colours come from a few windows and states; a bound all the same.
        if (bevels_.size() > maxBevels) {
            bevels_.clear();
            return drawBevelCopy(button, painter, widget);
        }
        picture = QPixmap(rect.size());
        QPainter drawing(&picture);
        QStyleOptionButton atOrigin(button);
        atOrigin.rect.moveTo(0, 0);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &atOrigin, &drawing, widget);
    }
    painter->drawPixmap(rect.topLeft(), picture);
    return true;
}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && widensCaption(*button, widget)) {
        drawWideLabel(*button, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Across the whole button, centred as before, and where even that is too narrow a little
// condensed: the characters drawn closer together, never below the narrowest spacing.
void ButtonStyle::drawWideLabel(const QStyleOptionButton& button, QPainter* painter,
                                const QWidget* widget) const {
    QStyleOptionButton wide(button);
    wide.rect.setLeft(0);
    wide.rect.setRight(widget->width() - 1);
    painter->save();
    const qreal room = widget->width() - 2;  // a pixel of the bevel's outer line on each side
    const qreal needed = QFontMetricsF(painter->font()).horizontalAdvance(button.text);
    if (needed > room) {
        QFont condensed = painter->font();
        condensed.setLetterSpacing(QFont::PercentageSpacing,
                                   std::max(narrowestSpacingPercent, 100.0 * room / needed));
        painter->setFont(condensed);
    }
    QProxyStyle::drawControl(CE_PushButtonLabel, &wide, painter, widget);
    painter->restore();
}

}  // namespace pelizo::ui
