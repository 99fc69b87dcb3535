// A word-wrapped plain-text label whose lines stand one em apart, as in the design font.
#pragma once

#include <QLabel>
#include <QList>

class QPaintEvent;

namespace pelizo::ui {

// The stand-ins for the design font have a taller line height than the design font itself;
// with Qt's own line spacing the long help texts would run past the bottom of their labels.
// This label lays its text out line by line one em apart instead, so each text keeps to the
// place the design gives it. Its text stays plain text, never markup.
class WrappedTextLabel final : public QLabel {
    Q_OBJECT
  public:
    WrappedTextLabel(const QString& text, QWidget* parent);

    // Pixels from the top of one line to the top of the next: the font's em, on a shrunk window
    // rounded up to whole device pixels.
    qreal lineStep() const;
    // How many lines the text takes at `width` pixels.
    int lineCount(int width) const;

    // Whether every line's em lies inside the label's height. (The design itself lets the em
    // of Label4's last line reach a pixel past it, where the glyphs have ended.)
    bool showsWhole() const;
    // A shrunk window's labels are narrower and lower in proportion, but their lines break at
    // other places, so a last line may fall below its label, and the design's labels overlap by
    // a fraction of a pixel, which scaled may round to a whole one. Each label then ends a pixel
    // above the next one below it, and the texts shrink together in small steps until every
    // line of each shows whole, never below `smallestPoints`: the texts of one window stay in
    // one size, and texts that show whole keep their font. At a fractional scale factor an em
    // may be a fraction of a device pixel over the glyphs' height, and lines one em apart would
    // then touch every other line: their steps are rounded up to whole device pixels.
    static void fitTogether(const QList<WrappedTextLabel*>& labels, double smallestPoints);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static void endAboveTheNext(const QList<WrappedTextLabel*>& labels);

    bool onWholeDevicePixels_ = false;
};

}  // namespace pelizo::ui
