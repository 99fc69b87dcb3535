// What must hold after every action of the monkey test, each check naming what it found wrong.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QString>
#include <cstring>

#include "blockindex.h"
#include "mainwindow.h"
#include "rankingfile.h"
#include "rankrecord.h"
#include "recordcategory.h"
#include "runbest.h"
#include "texts.h"

namespace pelizo::ui::testing {

// Exactly one checked item in the group, and it is the one the settings give.
inline QString checkGroup(const QMainWindow& window, const char* group, int count, int expected) {
    // Stays -1 when no item is checked, which then fails the comparison with the expected index
    // after the loop.
    int checked = -1;
    for (int i = 0; i < count; ++i) {
        const auto* item = window.findChild<QAction*>(QStringLiteral("%1_%2").arg(group).arg(i));
        if (!item) return QStringLiteral("no item %1_%2").arg(group).arg(i);
        if (!item->isChecked()) continue;
        if (checked >= 0)
            return QStringLiteral("%1_%2 and %1_%3 both checked").arg(group).arg(checked).arg(i);
        checked = i;
    }
    if (checked != expected) {
        return QStringLiteral("%1_%2 checked, the settings say %1_%3")
            .arg(group)
            .arg(checked)
            .arg(expected);
    }
    return {};
}

// The settings hold a level code while the items of kyu count rows of levelTable, so the row is
// looked up first. The first problem found is returned.
inline QString checkSettings(MainWindow& window) {
    const GameSettings& s = window.game().settings;
    int level = -1;
    for (int i = 0; i < static_cast<int>(levelTable.size()); ++i) {
        if (levelTable[i].levelCode == s.levelCode) level = i;
    }
    if (level < 0) return QStringLiteral("level code %1").arg(s.levelCode);
    // The board's size is kept in the settings beside the level code, so the two could drift
    // apart; the table decides what belongs together.
    if (levelTable[level].rowCount != s.rowCount || levelTable[level].colCount != s.colCount) {
        return QStringLiteral("level %1 with %2 rows, %3 columns")
            .arg(level)
            .arg(s.rowCount)
            .arg(s.colCount);
    }
    // All three groups are checked before the loop starts; the order only decides which problem is
    // named. The items of ke count from 0, so 1 digit expects ke_0 and 2 digits expect ke_1.
    for (const QString& problem :
         {checkGroup(window, "kyu", 4, level), checkGroup(window, "ke", 2, s.digits - 1),
          checkGroup(window, "en", 4, s.operation)}) {
        if (!problem.isEmpty()) return problem;
    }
    // Products need two digits and a level code no higher than that of the table's second row;
    // quotients, below, need one digit.
    if (s.operation == opProduct && (s.digits != 2 || s.levelCode > levelTable[1].levelCode)) {
        return QStringLiteral("積 with %1 digits at level code %2").arg(s.digits).arg(s.levelCode);
    }
    if (s.operation == opQuotient && s.digits != 1) return QStringLiteral("商 with ２桁");
    return {};
}

// Before the first game every cell holds 0; the first start empties the spare column.
inline bool gameStarted(MainWindow& window) {
    return window.game().state.board.at(Board::columns - 1, 0) == emptyCell;
}

// Checks one way only: a shown block must stand on a filled cell and bear its number, but a hidden
// block on a filled cell passes.
inline QString checkBlocks(MainWindow& window) {
    if (!gameStarted(window)) return {};
    const Game& game = window.game();
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const int index = blockIndex(column, row);
            const auto* block = window.findChild<QPushButton*>(QStringLiteral("suu_%1").arg(index));
            // The grid of blocks is fixed while the board varies with the level, so blocks outside
            // the current columns and rows must be hidden whatever their cells hold.
            const bool active = column < game.settings.colCount && row < game.settings.rowCount;
            const std::int16_t cell = game.state.board.at(column, row);
            if (!active || cell == emptyCell) {
                // isHidden asks for the block's own state. isVisible would also be false whenever
                // the main window is hidden, and the check would then find nothing after the
                // window is closed.
                if (!block->isHidden())
                    return QStringLiteral("block %1 shown on an empty cell").arg(index);
                continue;
            }
            const QString expected = QString::fromStdString(numberText(cell));
            if (!block->isHidden() && block->text() != expected) {
                return QStringLiteral("block %1 shows '%2', its cell holds %3")
                    .arg(index)
                    .arg(block->text())
                    .arg(cell);
            }
        }
    }
    return {};
}

// Goes through all widgets, not just visible ones, so a closed records window that has not been
// deleted yet still counts. None at all is fine.
inline QString checkOneRecordsWindow() {
    int count = 0;
    for (const QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("Form3")) ++count;
    }
    return count > 1 ? QStringLiteral("%1 Form3 objects").arg(count) : QString();
}

// Handles of this process on the ranking file: it is open only while the records window shows.
inline int openHandles(const QString& rankingPath) {
    // Links are resolved because the targets compared below are full paths. The result is empty
    // when the file does not exist, and then there is nothing to count.
    const QString target = QFileInfo(rankingPath).canonicalFilePath();
    if (target.isEmpty()) return 0;
    int count = 0;
    // On Linux this directory holds one link for each open descriptor, so a file opened twice is
    // counted twice.
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System)) {
        if (fd.symLinkTarget() == target) ++count;
    }
    return count;
}

// A second handle is wrong even while the records window shows; a single one is wrong only without
// it. A shown window with no handle passes.
inline QString checkFileHandles(const QString& rankingPath) {
    bool recordsShown = false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form3") && widget->isVisible())
            recordsShown = true;
    }
    const int handles = openHandles(rankingPath);
    if (handles > 1) return QStringLiteral("%1 handles on the ranking file").arg(handles);
    if (handles > 0 && !recordsShown)
        return QStringLiteral("the ranking file is open with no records window");
    return {};
}

// A whole list or nothing: 0 or 960 bytes, every name readable CP932 of at most 10 characters,
// every category best first.
inline QString checkRankingFile(const QString& rankingPath) {
    QFile file(rankingPath);
    // No file yet is as good as an empty one.
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read the ranking file");
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return {};
    // Must come before the loops: they copy records at computed offsets and rely on the full size.
    if (bytes.size() != rankFileBytes)
        return QStringLiteral("ranking file of %1 bytes").arg(bytes.size());
    for (int category = 0; category < categoryCount; ++category) {
        // Starts again for each category, as times are compared only within one.
        int previous = 0;
        for (int place = 0; place < 5; ++place) {
            // The categories lie one after another with five places each: place 3 of category 2 is
            // slot 2 * 5 + 3 = 13.
            const int slot = category * 5 + place;
            RankRecordBytes raw{};
            std::memcpy(raw.data(), bytes.constData() + slot * rankRecordBytes, raw.size());
            const RankRecord record = RankRecord::fromBytes(raw);
            // A time of 0 marks an empty place, not the best result. Left as 0, the times 30, 0
            // would count as out of order.
            const int time = record.ojikan == 0 ? emptyTime : record.ojikan;
            // Equal times may follow each other.
            if (time < previous || time < 0) {
                return QStringLiteral("category %1 out of order at place %2 (%3 after %4)")
                    .arg(category)
                    .arg(place)
                    .arg(time)
                    .arg(previous);
            }
            previous = time;
            const QString name = QString::fromStdString(decodeName(record.nam));
            // fromStdString puts a replacement character where bytes are not valid UTF-8, so a
            // name that came out broken shows up here.
            if (name.contains(QChar::ReplacementCharacter) || name.size() > 10) {
                return QStringLiteral("slot %1 holds the name '%2'").arg(slot).arg(name);
            }
        }
    }
    return {};
}

}  // namespace pelizo::ui::testing
