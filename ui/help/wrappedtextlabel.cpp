// A word-wrapped plain-text label whose lines stand one em apart, as in the design font.
#include "wrappedtextlabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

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

int WrappedTextLabel::lineStep() const { return QFontInfo(font()).pixelSize(); }

int WrappedTextLabel::lineCount(int width) const {
    QTextLayout layout(text(), font());
    return layOut(layout, width, [](QTextLine&, int) {});
}

void WrappedTextLabel::shrinkFontToFit(double smallestPoints) {
    // A quarter point is a third of a pixel at 96 dots per inch: the text loses no more than it
    // must.
    constexpr double pointStep = 0.25;
    QFont shrunk = font();
    while (!showsWhole() && shrunk.pointSizeF() - pointStep >= smallestPoints) {
        shrunk.setPointSizeF(shrunk.pointSizeF() - pointStep);
        setFont(shrunk);
    }
}

bool WrappedTextLabel::showsWhole() const { return heightForWidth(width()) <= height(); }

int WrappedTextLabel::heightForWidth(int width) const { return lineCount(width) * lineStep(); }

void WrappedTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(text(), font());
    const int step = lineStep();
    layOut(layout, width(),
           [step](QTextLine& line, int index) { line.setPosition(QPointF(0, index * step)); });
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace pelizo::ui
