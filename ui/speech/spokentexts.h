// What a screen reader says: the controls whose captions alone do not say enough, and the news
// of each action. Every spoken phrase of the program is made here.
#pragma once

#include <QString>

#include "pressreport.h"

namespace pelizo::ui {

// A block: where it stands, counted as a pupil counts, from 1 at the left and at the bottom,
// and the number it shows: "3列目 5段目 -7". A speech engine says "-7" as "マイナス 7".
QString blockSpokenName(int column, int row, const QString& caption);
// The same for block `index` (15 a column) showing `number`.
QString blockSpokenName(int index, int number);

// Whether a block is the first of the pair being chosen and whether サーチ underlined it:
// "選択中", "サーチの組", both or nothing.
QString blockSpokenState(bool chosen, bool hinted);

// A time as a caption shows it ("0:01:23", "Time:  1:02:03") in words: "1分23秒",
// "1時間2分3秒"; parts that are 0 are left out, and no time at all is "0秒".
QString spokenTime(const QString& caption);

// The target button: "和： 12" is said as "目標 和 12"; before the first game, when the
// caption shows "○○", as "目標 和 まだありません".
QString targetSpokenName(const QString& caption);

// The time button: "Time:  0:01:23" is said as "経過時間 1分23秒".
QString clockSpokenName(const QString& caption);

// A row of the ranking list as one line, "1位 名前 23秒"; a place that holds no record, which
// the list shows as an hour without a name, as "1位 記録 なし"; a record saved without a name as
// "1位 名前なし 23秒".
QString rankingRowSpokenName(const QString& place, const QString& name, const QString& time,
                             bool empty);

// A row of the run's best times: "今回 1位 23秒"; a place not yet filled, which shows one hour,
// as "今回 1位 記録 なし".
QString runBestSpokenName(const QString& place, const QString& time, bool empty);

// The time of the game just cleared: "今回の記録 23秒".
QString thisGameSpokenName(const QString& time);

// What the records window is about, said first when it opens: "初級 加法 １桁の成績一覧", then
// for a cleared game "。今回の記録 23秒。" and the prompt the window shows, if any.
QString recordsSummary(const QString& level, const QString& operation, const QString& digits,
                       const QString& clearTime, const QString& prompt);

// A paragraph as a screen reader is given it for a label: a space after each full stop and
// comma. A reader reads a dialog's labels as the dialog opens, and again in say-all, only when
// they hold three words or more, and counts words by spaces, which Japanese does not write.
// The placeholder "○○" is said as a pupil reads it, "まるまる", where a reader would name the
// symbols.
QString paragraphForReader(const QString& text);

QString pressNews(const PressReport& press, const QString& symbol, int target, bool hintAvailable);

// The news of the other actions of a game.
QString newGameNews(const QString& targetName, int blocks);
QString replayNews(int blocks);
QString undoNews(const QString& first, const QString& second, int blocks);
QString hintNews(const QString& first, const QString& second);
// サーチ with nothing to show; `afterFirstPair`: a game is on whose first pair is still to be
// erased, after which サーチ can be used.
QString noHintNews(bool afterFirstPair);

// A block chosen before a new game, a replay or an undo stays chosen, and the next press pairs
// with it: the news of those actions ends with it. `onBoard`: the block still stands on the
// board, else the next press only drops the choice.
QString keptChoiceNews(const QString& block, bool onBoard);

// The records window's outcomes, told once it has closed.
QString savedNews();
QString clearedNews();
QString clearCancelledNews();

// The name box left out what was typed or pasted: characters the ranking file cannot keep
// (`refused`, in the order given), or what went past the length a name can have.
QString refusedCharactersNews(const QString& refused);
QString nameFullNews();

}  // namespace pelizo::ui
