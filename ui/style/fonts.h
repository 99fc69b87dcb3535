// The design font of every window, "ＭＳ Ｐゴシック", and the fonts that stand in for it.
#pragma once

#include <QFont>
#include <QString>

namespace pelizo::ui {

// The family the program's fonts are named by: the design font "ＭＳ Ｐゴシック" where it is
// installed, else its first stand-in, IPAPGothic (then Noto Sans CJK JP where that is missing).
QString designFontFamily();

// Registers IPAPGothic, then Noto Sans CJK JP as substitutes for the design font, for a font
// named by the design font alone; where neither is installed Qt falls back to the system's
// default font.
void installFontSubstitutes();

// The design font at `points`, regular weight: named by designFontFamily(), then the stand-ins
// after it, so that a character missing from the first is taken from the next as before.
QFont designFont(double points);

}  // namespace pelizo::ui
