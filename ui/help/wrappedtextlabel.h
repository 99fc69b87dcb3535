// A word-wrapped plain-text label whose lines stand one em apart, as in the design font.
#pragma once

#include <QLabel>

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

    // Pixels from the top of one line to the top of the next: the font's em.
    int lineStep() const;
    // How many lines the text takes at `width` pixels.
    int lineCount(int width) const;

    // Whether every line's em lies inside the label's height. (The design itself lets the em
    // of Label4's last line reach a pixel past it, where the glyphs have ended.)
    bool showsWhole() const;
    // A shrunk window's label is narrower and lower in proportion, but its em is rounded to
    // whole pixels and its lines break at other places, so the last line may fall below the
    // label. The font then shrinks in small steps until every line shows whole, never below
    // `smallestPoints`; a text that shows whole keeps its font.
    void shrinkFontToFit(double smallestPoints);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pelizo::ui
