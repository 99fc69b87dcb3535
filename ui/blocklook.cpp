// The marks a block carries besides its number: the chosen block's face, the hinted pair's ring
// and underline.
#include "blocklook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QtMath>
#include <algorithm>

#include "blockbutton.h"
#include "contrast.h"

namespace pelizo::ui {

namespace {

// Text below this contrast is hard to read (the usual threshold for ordinary text).
constexpr double readableContrast = 4.5;

// The warm pair of the ring: a dark orange for light faces, an amber for dark ones.
const QColor darkRing(180, 60, 0);
const QColor lightRing(255, 190, 0);

// The classic bevel takes two pixels on each side, and the ring follows right inside it: a block
// is 30 pixels high, and the chosen size's number and its underline need the rest.
constexpr int bevelWidth = 2;

}  // namespace

BlockLook::Marks BlockLook::marksOf(const QWidget* widget) {
    const auto* block = qobject_cast<const BlockButton*>(widget);
    if (!block) return plain;
    return (block->isChosen() ? chosen : plain) | (block->isHinted() ? hinted : plain);
}

QPalette BlockLook::chosenColours(const QPalette& colours) {
    const QColor face = colours.color(QPalette::Active, QPalette::Highlight);
    QColor number = colours.color(QPalette::Active, QPalette::HighlightedText);
    if (contrastRatio(face, number) < readableContrast) {
        number = clearestOn(face, {Qt::black, Qt::white});
    }
    QPalette shown = colours;
    shown.setColor(QPalette::Button, face);
    shown.setColor(QPalette::ButtonText, number);
    return shown;
}

QColor BlockLook::ringColour(const QColor& face) { return clearestOn(face, {darkRing, lightRing}); }

void BlockLook::drawRing(QPainter& painter, const QRect& button, const QColor& colour) {
    const QRect ring = button.adjusted(bevelWidth, bevelWidth, -bevelWidth, -bevelWidth);
    if (ring.width() <= 2 * markWidth || ring.height() <= 2 * markWidth) return;
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), markWidth), colour);
    painter.fillRect(QRect(ring.left(), ring.bottom() + 1 - markWidth, ring.width(), markWidth),
                     colour);
    painter.fillRect(QRect(ring.left(), ring.top(), markWidth, ring.height()), colour);
    painter.fillRect(QRect(ring.right() + 1 - markWidth, ring.top(), markWidth, ring.height()),
                     colour);
}

QRect BlockLook::insideRing(const QRect& button) {
    const int inset = bevelWidth + markWidth;
    return button.adjusted(inset, inset, -inset, -inset);
}

void BlockLook::drawUnderline(QPainter& painter, const QRect& textRect, int alignment,
                              const QString& text, const QColor& colour, const QRect& room) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks).isSpace()) ++blanks;
    if (blanks == text.size()) return;
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF laidOut = painter.boundingRect(QRectF(textRect), alignment, text);
    const qreal left = laidOut.left() + metrics.horizontalAdvance(text.left(blanks));
    const qreal right = laidOut.left() + metrics.horizontalAdvance(text);
    const qreal baseline = laidOut.top() + metrics.ascent();
    const int top = std::min(qRound(baseline + std::max<qreal>(1, metrics.underlinePos())),
                             room.bottom() - markWidth);
    painter.fillRect(QRect(qFloor(left), top, qCeil(right) - qFloor(left), markWidth), colour);
}

}  // namespace pelizo::ui
