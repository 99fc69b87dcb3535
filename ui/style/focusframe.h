// The dotted frame of the push button with the keyboard focus, drawn clear of its caption.
#pragma once

class QPainter;
class QPushButton;
class QStyle;
class QStyleOptionFocusRect;

namespace pelizo::ui {

// The classic style draws the focus frame a fixed three pixels inside the button, a pixel
// thick, whatever the caption. On a shrunk window the caption fills nearly all of the face and
// that frame runs through its glyphs, which a pupil then cannot read. Each side of the frame
// here stays where the classic style puts it while it keeps clear of the caption's ink; where it
// would touch it, that side moves out, one device pixel thick, to the face's outermost line,
// and where even that touches, onto the bevel's inner line. Whatever is left over the ink (a
// caption wider than its button, drawn across the bevel) is left out.
//
// `frame` is the option the style draws the frame from, `button` the button it is drawn on,
// with `painter` set up to draw its caption, and `style` the style that lays the caption out.
// False, with nothing drawn, where the classic frame is clear of the caption as it is: the
// style draws it as ever.
bool drawFocusFrameClearOfCaption(QPainter& painter, const QStyleOptionFocusRect& frame,
                                  const QPushButton& button, const QStyle& style);

// The classic bevel's width on each side of a push button, in logical pixels.
inline constexpr int classicBevelWidth = 2;

}  // namespace pelizo::ui
