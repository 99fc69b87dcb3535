// What a screen reader says for the controls whose captions alone do not say enough.
#include "spokentexts.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace pelizo::ui {

namespace {

// Captions of numbers start with a blank in place of a plus sign; a speech engine reads the
// digits either way, and a place shown as "１" reads as 1.
QString spokenNumber(const QString& caption) { return caption.trimmed(); }

QString placeName(const QString& place) { return spokenNumber(place) + QStringLiteral("位"); }

// Gives an unnamed entry words of its own; with an empty name the row would run from the place
// straight to the time.
QString rankedName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("名前なし") : name;
}

// The part of a caption after its label ("和：", "Time:"), or the whole caption without one.
QString afterLabel(const QString& caption, const QString& separator) {
    // Only the first separator splits, so "Time: 0:01:05" keeps the colons of its time and gives
    // "0:01:05". A time passed without its label would lose its hours here.
    const qsizetype at = caption.indexOf(separator);
    return at < 0 ? caption.trimmed() : caption.mid(at + separator.size()).trimmed();
}

}  // namespace

// Column and row count from 0 and are spoken from 1: column 0, row 2 and caption " 7" give "1列目
// 3段目 7".
QString blockSpokenName(int column, int row, const QString& caption) {
    return QStringLiteral("%1列目 %2段目 %3")
        .arg(column + 1)
        .arg(row + 1)
        .arg(spokenNumber(caption));
}

// Empty when the block is neither chosen nor hinted; with both, "選択中、サーチの組".
QString blockSpokenState(bool chosen, bool hinted) {
    QStringList parts;
    if (chosen) parts << QStringLiteral("選択中");
    if (hinted) parts << QStringLiteral("サーチの組");
    return parts.join(QStringLiteral("、"));
}

QString targetSpokenName(const QString& caption) {
    const qsizetype at = caption.indexOf(QStringLiteral("："));
    if (at < 0) return QStringLiteral("目標 ") + caption.trimmed();
    return QStringLiteral("目標 %1 %2")
        .arg(caption.left(at).trimmed(), afterLabel(caption, QStringLiteral("：")));
}

QString clockSpokenName(const QString& caption) {
    return QStringLiteral("経過時間 ") + afterLabel(caption, QStringLiteral(":"));
}

QString rankingRowSpokenName(const QString& place, const QString& name, const QString& time) {
    return QStringLiteral("%1 %2 %3").arg(placeName(place), rankedName(name), time.trimmed());
}

QString rankingNameSpokenName(const QString& place, const QString& name) {
    return QStringLiteral("%1の名前 %2").arg(placeName(place), rankedName(name));
}

QString rankingTimeSpokenName(const QString& place, const QString& time) {
    return QStringLiteral("%1の時間 %2").arg(placeName(place), time.trimmed());
}

void nameRankingRows(const QWidget& recordsWindow, int places) {
    const auto label = [&](const char* array, int place) {
        return recordsWindow.findChild<QLabel*>(
            QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(place));
    };
    for (int i = 0; i < places; ++i) {
        QLabel* place = label("jyun", i);
        QLabel* name = label("namae", i);
        QLabel* time = label("jikan", i);
        if (!place || !name || !time) continue;
        place->setAccessibleName(rankingRowSpokenName(place->text(), name->text(), time->text()));
        name->setAccessibleName(rankingNameSpokenName(place->text(), name->text()));
        time->setAccessibleName(rankingTimeSpokenName(place->text(), time->text()));
    }
}

}  // namespace pelizo::ui
