// The design font of every window, "ＭＳ Ｐゴシック", and the fonts that stand in for it.
#include "fonts.h"

#include <QStringList>

namespace pelizo::ui {

QString designFontFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }

void installFontSubstitutes() {
    // IPAPGothic has the metrics of the design font; Noto Sans CJK JP covers the same texts.
    QFont::insertSubstitutions(designFontFamily(),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

QFont designFont(double points) {
    QFont font(designFontFamily());
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace pelizo::ui
