// The design font of every window, "ＭＳ Ｐゴシック", and the fonts that stand in for it.
#pragma once

#include <QFont>
#include <QString>

namespace pelizo::ui {

QString designFontFamily();

// Registers IPAPGothic, then Noto Sans CJK JP as substitutes for the design font; where neither
// is installed Qt falls back to the system's default font.
void installFontSubstitutes();

// The design font at `points`, regular weight.
QFont designFont(double points);

}  // namespace pelizo::ui
