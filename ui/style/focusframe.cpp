// The dotted frame of the push button with the keyboard focus, drawn clear of its caption.
#include "focusframe.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "deviceaxis.h"

namespace pelizo::ui {

namespace {

// Device pixels kept clear around the outlines of the caption's glyphs: their hinting and
// smoothed edges may reach a pixel past them, and a pixel more keeps the frame off the glyphs.
constexpr int clearance = 2;

// A run of device pixels, from `first` to before `past`.
struct Span {
    int first = 0;
    int past = 0;
};

// The caption's glyphs as the style lays them out on `button`, centred and moved with the face
// while it is held, in device pixels and widened by the clearance; empty without a caption.
QRect captionInk(QPainter& painter, const QStyleOptionFocusRect& frame, const QPushButton& button,
                 const QStyle& style, const DeviceAxis& across, const DeviceAxis& down) {
    const QString text = button.text();
    if (text.trimmed().isEmpty()) return {};
    QRect textRect = button.rect();
    if (frame.state & (QStyle::State_On | QStyle::State_Sunken)) {
        textRect.translate(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, &frame, &button),
                           style.pixelMetric(QStyle::PM_ButtonShiftVertical, &frame, &button));
    }
    const QRectF laidOut = painter.boundingRect(QRectF(textRect), Qt::AlignCenter, text);
    const qreal baseline = laidOut.top() + QFontMetricsF(painter.font(), painter.device()).ascent();
    QFont glyphs = painter.font();
    glyphs.setUnderline(false);
    QPainterPath outline;
    outline.addText(laidOut.left(), baseline, glyphs, text);
    const QRectF ink = outline.boundingRect();
    if (ink.isEmpty()) return {};
    return QRect(
        QPoint(across.floorDevice(ink.left()) - clearance, down.floorDevice(ink.top()) - clearance),
        QPoint(across.ceilDevice(ink.right()) + clearance - 1,
               down.ceilDevice(ink.bottom()) + clearance - 1));
}

bool isClear(Span place, int inkFirst, int inkPast) {
    return place.past <= inkFirst || place.first >= inkPast;
}

// A side of the frame: where the classic style draws it while that keeps clear of the ink,
// which begins at `inkFirst` and ends before `inkPast` across the side; else a device pixel
// thick from the face's outermost line `faceEdge` outwards (`outwards` -1 or +1) to the
// button's edge `edge`, the first line there that is clear, or the outermost.
Span sidePlace(Span classic, int faceEdge, int outwards, int edge, int inkFirst, int inkPast) {
    if (isClear(classic, inkFirst, inkPast)) return classic;
    for (int line = faceEdge;; line += outwards) {
        const Span place{line, line + 1};
        if (isClear(place, inkFirst, inkPast) || line == edge) return place;
    }
}

}  // namespace

bool drawFocusFrameClearOfCaption(QPainter& painter, const QStyleOptionFocusRect& frame,
                                  const QPushButton& button, const QStyle& style) {
    // As the classic style, which shows the frame only once the keyboard has moved the focus.
    if (!(frame.state & QStyle::State_KeyboardFocusChange) &&
        !style.styleHint(QStyle::SH_UnderlineShortcut, &frame, &button)) {
        return true;
    }
    const DeviceAxis across = DeviceAxis::across(painter);
    const DeviceAxis down = DeviceAxis::down(painter);
    const QRect ink = captionInk(painter, frame, button, style, across, down);
    const QRect classic = frame.rect;
    const QRect inside = button.rect().adjusted(classicBevelWidth, classicBevelWidth,
                                                -classicBevelWidth, -classicBevelWidth);
    const int faceTop = down.ceilDevice(inside.top());
    const int facePast = down.floorDevice(inside.bottom() + 1);
    const int faceLeft = across.ceilDevice(inside.left());
    const int faceRight = across.floorDevice(inside.right() + 1);

    const auto logicalLine = [](const DeviceAxis& axis, int at) {
        return Span{axis.ceilDevice(at), axis.ceilDevice(at + 1)};
    };
    const bool noInk = ink.isEmpty();
    const int inkTop = noInk ? facePast : ink.top();
    const int inkPast = noInk ? faceTop : ink.bottom() + 1;
    const int inkLeft = noInk ? faceRight : ink.left();
    const int inkRight = noInk ? faceLeft : ink.right() + 1;
    const Span classicTop = logicalLine(down, classic.top());
    const Span classicBottom = logicalLine(down, classic.bottom());
    const Span classicLeft = logicalLine(across, classic.left());
    const Span classicRight = logicalLine(across, classic.right());
    if (isClear(classicTop, inkTop, inkPast) && isClear(classicBottom, inkTop, inkPast) &&
        isClear(classicLeft, inkLeft, inkRight) && isClear(classicRight, inkLeft, inkRight)) {
        return false;
    }
    const QRect edges(
        QPoint(across.ceilDevice(0), down.ceilDevice(0)),
        QPoint(across.floorDevice(button.width()) - 1, down.floorDevice(button.height()) - 1));
    const Span top = sidePlace(classicTop, faceTop, -1, edges.top(), inkTop, inkPast);
    const Span bottom = sidePlace(classicBottom, facePast - 1, 1, edges.bottom(), inkTop, inkPast);
    const Span left = sidePlace(classicLeft, faceLeft, -1, edges.left(), inkLeft, inkRight);
    const Span right = sidePlace(classicRight, faceRight - 1, 1, edges.right(), inkLeft, inkRight);

    // The four sides in device pixels, without whatever of them still lies over the ink.
    QRegion lines;
    const auto side = [&](Span columns, Span rows) {
        lines +=
            QRect(columns.first, rows.first, columns.past - columns.first, rows.past - rows.first);
    };
    const Span width{left.first, right.past};
    const Span height{top.first, bottom.past};
    side(width, top);
    side(width, bottom);
    side(left, height);
    side(right, height);
    if (!noInk) lines -= ink;

    // The classic style's dots: a dense pattern in the colour opposite to the background.
    QColor background = frame.backgroundColor;
    if (!background.isValid()) background = painter.background().color();
    const QColor dots(background.red() ^ 0xff, background.green() ^ 0xff, background.blue() ^ 0xff);
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrushOrigin(classic.topLeft());
    for (const QRect& piece : lines) {
        painter.fillRect(
            QRectF(QPointF(across.logical(piece.left()), down.logical(piece.top())),
                   QPointF(across.logical(piece.right() + 1), down.logical(piece.bottom() + 1))),
            QBrush(dots, Qt::Dense4Pattern));
    }
    painter.restore();
    return true;
}

}  // namespace pelizo::ui
