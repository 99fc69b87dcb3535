// The design font of every window, "ＭＳ Ｐゴシック", and the fonts that stand in for it.
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace pelizo::ui {

namespace {

QString designFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }

// IPAPGothic has the metrics of the design font; Noto Sans CJK JP covers the same texts.
QStringList standIns() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

// The design font where it is installed, listed by its Japanese or its English name as
// fontconfig names it under the locale.
bool designFontInstalled() {
    const QStringList installed = QFontDatabase::families();
    return installed.contains(designFamily()) || installed.contains(QStringLiteral("MS PGothic"));
}

// The families a font of the program asks for: the design font and its stand-ins where it is
// installed, else the stand-ins alone. Asked for by a name that is not installed, the toolkit
// looks that name up in fontconfig for every writing system it draws (Latin, kanji, katakana
// at the start) before it takes the stand-in, about 2.75 million instructions each, together
// a fifteenth of the start-up; named first, the stand-in is found at once, by any of its names,
// and draws the same. (QFontDatabase::hasFamily would ask fontconfig too, 10 million each.)
const QStringList& requestedFamilies() {
    static const QStringList families =
        designFontInstalled() ? QStringList{designFamily()} + standIns() : standIns();
    return families;
}

}  // namespace

QString designFontFamily() { return requestedFamilies().first(); }

void installFontSubstitutes() { QFont::insertSubstitutions(designFamily(), standIns()); }

QFont designFont(double points) {
    QFont font;
    font.setFamilies(requestedFamilies());
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace pelizo::ui
