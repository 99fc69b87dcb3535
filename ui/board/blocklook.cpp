// The marks a block carries besides its number: the chosen block's face, the hinted pair's ring
// and underline.
#include "blocklook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "contrast.h"
#include "deviceaxis.h"

namespace pelizo::ui {

namespace {

// The warm pair of the ring: a dark orange for light faces, an amber for dark ones.
const QColor darkRing(180, 60, 0);
const QColor lightRing(255, 190, 0);

// The classic bevel takes two pixels on each side, and the ring follows right inside it: a block
// is 30 pixels high, and the chosen size's number and its underline need the rest.
constexpr int bevelWidth = 2;

}  // namespace

QPalette BlockLook::chosenColours(const QPalette& colours) {
    const QColor face = colours.color(QPalette::Active, QPalette::Highlight);
    const QColor number =
        readableTextOn(face, colours.color(QPalette::Active, QPalette::HighlightedText));
    QPalette shown = colours;
    shown.setColor(QPalette::Button, face);
    shown.setColor(QPalette::ButtonText, number);
    return shown;
}

QColor BlockLook::ringColour(const QColor& face) { return clearestOn(face, {darkRing, lightRing}); }

namespace {

// A block's height in the design, against which the marks shrink with the block.
constexpr int designBlockHeight = 30;

// Device pixels kept clear between the number's ink and a mark: the glyphs' hinting and their
// smoothed edges may reach a little past their outlines.
constexpr int clearance = 1;

// The thickness of a mark of the design at a block `height` pixels high, in whole device pixels
// no thicker than the scaled mark (two logical pixels at 1.25 fill two device pixels, as the
// bevel's lines do), and at least two: a single pixel line is lost on the smallest boards.
int markPixels(int height, qreal ratio) {
    const qreal logical = qreal(BlockLook::markWidth) * height / designBlockHeight;
    return std::max(2, qFloor(logical * ratio + 1e-6));
}

// Where the painter's font lays out a block's number, in logical pixels.
struct NumberPlace {
    QRectF laidOut;
    qreal baseline = 0;
    // The glyphs' outlines, without the font's underline, which the bevel's painter may have.
    QRectF ink;
};

NumberPlace placeOf(QPainter& painter, const QRect& textRect, int alignment, const QString& text) {
    NumberPlace place;
    place.laidOut = painter.boundingRect(QRectF(textRect), alignment, text);
    place.baseline = place.laidOut.top() + QFontMetricsF(painter.font(), painter.device()).ascent();
    QFont glyphs = painter.font();
    glyphs.setUnderline(false);
    QPainterPath outline;
    outline.addText(place.laidOut.left(), place.baseline, glyphs, text);
    place.ink = outline.boundingRect();
    return place;
}

// The underline's first and past-last device pixel rows: where the font would put it, but clear
// of the digits, and raised where it would run past the row `limit`, as long as that keeps it
// clear.
std::pair<int, int> underlineRows(const QFontMetricsF& metrics, const NumberPlace& place,
                                  const DeviceAxis& down, int limit, int thickness) {
    const int clearOfInk = down.ceilDevice(place.ink.bottom()) + clearance;
    const int preferred =
        down.ceilDevice(place.baseline + std::max<qreal>(1, metrics.underlinePos()));
    const int top = std::max(clearOfInk, std::min(preferred, limit - thickness));
    return {top, std::max(top + 1, std::min(top + thickness, limit))};
}

// From the first character that is not a blank to the last, on whole device pixels.
QRectF underlineRect(const QFontMetricsF& metrics, const NumberPlace& place, const QString& text,
                     const DeviceAxis& across, const DeviceAxis& down, std::pair<int, int> rows) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks).isSpace()) ++blanks;
    if (blanks == text.size()) return {};
    const qreal left = place.laidOut.left() + metrics.horizontalAdvance(text.left(blanks));
    const qreal right = place.laidOut.left() + metrics.horizontalAdvance(text);
    return {QPointF(across.logical(across.floorDevice(left)), down.logical(rows.first)),
            QPointF(across.logical(across.ceilDevice(right)), down.logical(rows.second))};
}

}  // namespace

// The number stays where the unmarked block has it; the marks take what room is left. The
// underline keeps its thickness where it can, just below the digits; the ring yields on each
// side where there is not room enough for it, and never covers the digits.
BlockLook::HintMarks BlockLook::hintMarks(QPainter& painter, const QRect& button,
                                          const QRect& textRect, int alignment,
                                          const QString& text) {
    const DeviceAxis across = DeviceAxis::across(painter);
    const DeviceAxis down = DeviceAxis::down(painter);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const NumberPlace place = placeOf(painter, textRect, alignment, text);
    const QRect inside = button.adjusted(bevelWidth, bevelWidth, -bevelWidth, -bevelWidth);
    const QRect face(QPoint(across.ceilDevice(inside.left()), down.ceilDevice(inside.top())),
                     QPoint(across.floorDevice(inside.right() + 1) - 1,
                            down.floorDevice(inside.bottom() + 1) - 1));
    const int wanted = markPixels(button.height(), down.ratio);
    // On a shrunk block the digits and the underline may fill the face from top to bottom: the
    // underline may reach over the bevel then, and a ring's top or bottom lies on the bevel.
    const bool shrunk = button.height() < designBlockHeight;
    const int buttonTop = down.ceilDevice(button.top());
    const int buttonPast = down.floorDevice(button.bottom() + 1);
    // Where the face has no room for the underline's whole thickness below the digits, it may
    // reach over the bevel, leaving the ring's bottom room below it where it can, else taking
    // that room too, and the ring does without its bottom.
    std::pair<int, int> rows = underlineRows(metrics, place, down, face.bottom() + 1, wanted);
    for (const int limit : {buttonPast - wanted, buttonPast}) {
        if (!shrunk || rows.second - rows.first >= wanted) break;
        rows = underlineRows(metrics, place, down, limit, wanted);
    }
    const auto room = [wanted](int available) { return std::clamp(available, 0, wanted); };
    const int top = room(down.floorDevice(place.ink.top()) - clearance - face.top());
    const int bottom = room(face.bottom() + 1 - rows.second);
    const int left = room(across.floorDevice(place.ink.left()) - clearance - face.left());
    const int right = room(face.right() + 1 - across.ceilDevice(place.ink.right()) - clearance);
    // Device pixels to logical ones.
    const auto rect = [&across, &down](int x, int y, int width, int height) {
        if (width <= 0 || height <= 0) return QRectF();
        return QRectF(QPointF(across.logical(x), down.logical(y)),
                      QPointF(across.logical(x + width), down.logical(y + height)));
    };
    HintMarks marks;
    marks.top = rect(face.left(), face.top(), face.width(), top);
    marks.bottom = rect(face.left(), face.bottom() + 1 - bottom, face.width(), bottom);
    marks.left = rect(face.left(), face.top(), left, face.height());
    marks.right = rect(face.right() + 1 - right, face.top(), right, face.height());
    if (shrunk && top < wanted) {
        const int onBevel = std::min(wanted, face.top() - buttonTop);
        marks.top = rect(face.left(), face.top() - onBevel, face.width(), onBevel);
    }
    const int below = std::max(face.bottom() + 1, rows.second);
    if (shrunk && bottom < wanted && buttonPast - below >= wanted) {
        marks.bottom = rect(face.left(), below, face.width(), wanted);
    }
    marks.underline = underlineRect(metrics, place, text, across, down, rows);
    return marks;
}

void BlockLook::drawRing(QPainter& painter, const HintMarks& marks, const QColor& colour) {
    for (const QRectF& side : {marks.top, marks.bottom, marks.left, marks.right}) {
        if (!side.isEmpty()) painter.fillRect(side, colour);
    }
}

namespace {

// Where the style writes the caption on `button`: moved with the face when it is held down.
QRect labelRect(const QStyle& style, const QStyleOptionButton& button, const QWidget* widget) {
    QRect textRect = button.rect;
    if (button.state & (QStyle::State_On | QStyle::State_Sunken)) {
        textRect.translate(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                           style.pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
    }
    return textRect;
}

}  // namespace

// The chosen colours go in for the whole button, so the style fills the face and writes the
// number in them. A hinted block is drawn in the style's own steps for a push button, bevel,
// label and focus frame, with the ring on the bevel and the number without the font's thin
// underline, which starts under the leading blank, and then the block's own underline under it.
void BlockLook::draw(QPainter& painter, const QStyle& style, const QStyleOptionButton& option,
                     const QWidget* widget, Marks marks) {
    QStyleOptionButton shown(option);
    if (marks & chosen) shown.palette = chosenColours(option.palette);
    if (!(marks & hinted)) {
        style.drawControl(QStyle::CE_PushButton, &shown, &painter, widget);
        return;
    }
    style.drawControl(QStyle::CE_PushButtonBevel, &shown, &painter, widget);
    const QRect textRect = labelRect(style, shown, widget);
    drawRing(painter, hintMarks(painter, shown.rect, textRect, Qt::AlignCenter, shown.text),
             ringColour(shown.palette.color(QPalette::Button)));

    QStyleOptionButton label(shown);
    label.rect = style.subElementRect(QStyle::SE_PushButtonContents, &shown, widget);
    painter.save();
    QFont font = painter.font();
    font.setUnderline(false);
    painter.setFont(font);
    style.drawControl(QStyle::CE_PushButtonLabel, &label, &painter, widget);
    const HintMarks places = hintMarks(painter, shown.rect, labelRect(style, label, widget),
                                       Qt::AlignCenter, shown.text);
    if (!places.underline.isEmpty()) {
        painter.fillRect(places.underline, shown.palette.color(QPalette::ButtonText));
    }
    painter.restore();

    if (shown.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(shown);
        frame.rect = style.subElementRect(QStyle::SE_PushButtonFocusRect, &shown, widget);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, widget);
    }
}

}  // namespace pelizo::ui
