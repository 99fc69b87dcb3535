// Names a monkey types into the records window: plain, Japanese, markup, very long, and
// characters that the ranking file's CP932 cannot hold.
#pragma once

#include <QString>
#include <QStringList>
#include <random>

namespace pelizo::ui::testing {

// Every draw comes from the caller's engine and advances it, so an engine seeded alike gives the
// same sequence of names with the same standard library.
inline QString randomName(std::mt19937_64& engine) {
    static const QStringList pieces = {
        QStringLiteral("Taro"),
        QStringLiteral("たろう"),
        QStringLiteral("山田花子"),
        QStringLiteral("ｶﾀｶﾅ"),
        QStringLiteral("①髙～"),
        QStringLiteral("<b>太郎</b>"),
        QStringLiteral("<img src=\"x\">"),
        QStringLiteral("<font color=red>A</font>"),
        QStringLiteral("&amp;&lt;"),
        QStringLiteral("%1%s%n"),
        QStringLiteral("\\n\t"),
        QStringLiteral("€éñç"),
        QStringLiteral("한글"),
        QStringLiteral("😀🀄"),
        QStringLiteral("𠀋𡈽"),
        QStringLiteral("e\u0301\u200d"),
        QStringLiteral(" "),
        QString(),
    };
    // Both bounds are inclusive, hence the -1: 18 pieces give indexes 0 to 17.
    std::uniform_int_distribution<int> piece(0, static_cast<int>(pieces.size()) - 1);
    QString name;
    // A count of 0 leaves the name empty unless the long tail follows; pieces may repeat.
    const int count = std::uniform_int_distribution<int>(0, 4)(engine);
    for (int i = 0; i < count; ++i) name += pieces[piece(engine)];
    // One draw in ten adds 11 to 400 copies of one character, even to an empty name.
    if (std::uniform_int_distribution<int>(0, 9)(engine) == 0) {
        name += QString(std::uniform_int_distribution<int>(11, 400)(engine), QChar(u'長'));
    }
    return name;
}

}  // namespace pelizo::ui::testing
