// What a screen reader says for the controls whose captions alone do not say enough.
#pragma once

#include <QString>

class QWidget;

namespace pelizo::ui {

// A block: where it stands, counted as a pupil counts, from 1 at the left and at the bottom,
// and the number it shows: "3列目 5段目 -7".
QString blockSpokenName(int column, int row, const QString& caption);

// Whether a block is the first of the pair being chosen and whether サーチ underlined it:
// "選択中", "サーチの組", both or nothing.
QString blockSpokenState(bool chosen, bool hinted);

// The target button: "和： 12" is said as "目標 和 12".
QString targetSpokenName(const QString& caption);

// The time button: "Time:  0:01:23" is said as "経過時間 0:01:23".
QString clockSpokenName(const QString& caption);

// A row of the ranking list as one line, "1位 名前 0:01:23"; an empty place says so.
QString rankingRowSpokenName(const QString& place, const QString& name, const QString& time);

// The name or the time of a row on its own, with the place it belongs to: "1位の名前 山田".
QString rankingNameSpokenName(const QString& place, const QString& name);
QString rankingTimeSpokenName(const QString& place, const QString& time);

// Names the labels of the first `places` rows of the ranking list in `recordsWindow` (jyun_i,
// namae_i, jikan_i) from their captions: the place label says the whole row. Called again
// whenever a caption of the list changes.
void nameRankingRows(const QWidget& recordsWindow, int places);

}  // namespace pelizo::ui
