// The marks a block carries besides its number: the chosen block's face, the hinted pair's ring
// and underline.
#pragma once

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;
class QString;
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

    // The marks `widget` shows: none for anything but a block of the grid.
    static Marks marksOf(const QWidget* widget);

    // `colours` of a block as the chosen block shows them: the face in the selection colour, the
    // number in the selection's text colour where that reads well on it, else in black or white.
    // The colours of the active window, so that the choice stays plain while another window of
    // the program has the keyboard.
    static QPalette chosenColours(const QPalette& colours);

    // The ring of a hinted block on a face of `face`: the dark or the light one of a warm pair,
    // whichever stands out more there.
    static QColor ringColour(const QColor& face);
    // The ring just inside the bevel of `button` (the whole button).
    static void drawRing(QPainter& painter, const QRect& button, const QColor& colour);
    // What the ring leaves of `button` for the number and its underline.
    static QRect insideRing(const QRect& button);

    // The underline under `text` as the painter's font lays it out in `textRect` with
    // `alignment`: from the first character that is not a blank to the last, below the baseline,
    // but raised where it would come closer than a pixel to the bottom of `room`, as the chosen
    // size's baseline does.
    static void drawUnderline(QPainter& painter, const QRect& textRect, int alignment,
                              const QString& text, const QColor& colour, const QRect& room);

    // Thickness of the ring and of the underline, in logical pixels: two device pixels and more
    // at every scale factor.
    static constexpr int markWidth = 2;
};

}  // namespace pelizo::ui
