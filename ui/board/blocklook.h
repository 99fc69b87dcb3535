// The marks a block carries besides its number: the chosen block's face, the hinted pair's ring
// and underline.
#pragma once

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;
class QString;
class QStyle;
class QStyleOptionButton;
class QWidget;

namespace pelizo::ui {

// A pupil looks for the first block of a pair and for the pair that サーチ found among up to 120
// like blocks, so each mark must be seen at a glance and never taken for another one or for the
// light under the pointer:
// - the chosen block takes the theme's selection colour for its face, the whole face rather than
//   the light tint of the pointer, with its number in the colour that reads best on it;
// - each block of the hinted pair gets a ring of its own inside the bevel, in a warm colour
//   that the selection colours of the usual themes are not, and a thick underline under the
//   number itself rather than under its leading blank.
// Both can meet on one block, the hinted block chosen as the first of the pair.
class BlockLook final {
  public:
    enum Mark : unsigned { plain = 0, chosen = 1, hinted = 2 };
    using Marks = unsigned;

    // Draws the push button `widget` as `style` draws it with `option`, and `marks` on it:
    // `painter` set up as the button's own paint event sets it up.
    static void draw(QPainter& painter, const QStyle& style, const QStyleOptionButton& option,
                     const QWidget* widget, Marks marks);

    // `colours` of a block as the chosen block shows them: the face in the selection colour, the
    // number in the selection's text colour where that reads well on it, else in black or white.
    // The colours of the active window, so that the choice stays plain while another window of
    // the program has the keyboard.
    static QPalette chosenColours(const QPalette& colours);

    // The ring of a hinted block on a face of `face`: the dark or the light one of a warm pair,
    // whichever stands out more there.
    static QColor ringColour(const QColor& face);

    // Where a hinted block's marks go around `text`, which the painter's font lays out in
    // `textRect` with `alignment`, on a button of `button`: on whole device pixels, in the
    // painter's logical coordinates.
    struct HintMarks {
        // The ring's four sides just inside the bevel, empty where one has no room; on a shrunk
        // block a top or bottom that has no room for its whole thickness there lies on the
        // bevel instead.
        QRectF top, bottom, left, right;
        // Below the baseline, from the first character that is not a blank to the last.
        QRectF underline;
    };
    static HintMarks hintMarks(QPainter& painter, const QRect& button, const QRect& textRect,
                               int alignment, const QString& text);

    static void drawRing(QPainter& painter, const HintMarks& marks, const QColor& colour);

    // Thickness of the ring and of the underline at the design's size, in logical pixels; they
    // shrink with the block, down to two device pixels.
    static constexpr int markWidth = 2;
};

}  // namespace pelizo::ui
