// A word-wrapped plain-text label whose lines stand one em apart, as in the design font.
#include "wrappedtextlabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace pelizo::ui {

namespace {

// Breaks where Unicode allows it, which in Japanese is between almost any two characters
// (never before "。" or "，"), and anywhere at all in a run too long for one line.
template <typename LineVisitor>
int layOut(QTextLayout& layout, int width, LineVisitor visit) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        visit(line, count++);
    }
    layout.endLayout();
    return count;
}

}  // namespace

WrappedTextLabel::WrappedTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

qreal WrappedTextLabel::lineStep() const {
    const int em = QFontInfo(font()).pixelSize();
    if (!onWholeDevicePixels_) return em;
    const qreal ratio = devicePixelRatioF();
    return qCeil(em * ratio - 1e-6) / ratio;
}

int WrappedTextLabel::lineCount(int width) const {
    QTextLayout layout(text(), font());
    return layOut(layout, width, [](QTextLine&, int) {});
}

void WrappedTextLabel::fitTogether(const QList<WrappedTextLabel*>& labels, double smallestPoints) {
    if (labels.isEmpty()) return;
    endAboveTheNext(labels);
    for (WrappedTextLabel* label : labels) label->onWholeDevicePixels_ = true;
    const auto allShowWhole = [&labels] {
        return std::all_of(labels.cbegin(), labels.cend(),
                           [](const WrappedTextLabel* label) { return label->showsWhole(); });
    };
    const auto setPoints = [&labels](double points) {
        for (WrappedTextLabel* label : labels) {
            QFont shrunk = label->font();
            shrunk.setPointSizeF(points);
            label->setFont(shrunk);
        }
    };
    double points = labels.front()->font().pointSizeF();
    for (const WrappedTextLabel* label : labels) {
        points = std::min(points, label->font().pointSizeF());
    }
    setPoints(points);
    // A quarter point is a third of a pixel at 96 dots per inch: the texts lose no more than
    // they must.
    constexpr double pointStep = 0.25;
    while (!allShowWhole() && points - pointStep >= smallestPoints) {
        points -= pointStep;
        setPoints(points);
    }
}

// A label that reaches down to the top of another below it ends a pixel above that one.
void WrappedTextLabel::endAboveTheNext(const QList<WrappedTextLabel*>& labels) {
    for (WrappedTextLabel* label : labels) {
        for (const WrappedTextLabel* below : labels) {
            const QRect place = label->geometry();
            const QRect next = below->geometry();
            const bool side = next.left() <= place.right() && next.right() >= place.left();
            if (side && next.top() > place.top() && next.top() <= place.bottom() + 1) {
                label->resize(place.width(), next.top() - 1 - place.top());
            }
        }
    }
}

bool WrappedTextLabel::showsWhole() const { return heightForWidth(width()) <= height(); }

int WrappedTextLabel::heightForWidth(int width) const {
    return qCeil(lineCount(width) * lineStep() - 1e-6);
}

void WrappedTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(text(), font());
    const qreal step = lineStep();
    layOut(layout, width(),
           [step](QTextLine& line, int index) { line.setPosition(QPointF(0, index * step)); });
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace pelizo::ui
