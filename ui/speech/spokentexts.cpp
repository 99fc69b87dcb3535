// What a screen reader says: the controls whose captions alone do not say enough, and the news
// of each action. Every spoken phrase of the program is made here.
#include "spokentexts.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>

#include "blockindex.h"

namespace pelizo::ui {

namespace {

// Captions of numbers start with a blank in place of a plus sign; a speech engine reads the
// digits either way, and a place shown as "１" reads as 1.
QString spokenNumber(const QString& caption) { return caption.trimmed(); }

// The design's first place shows a full-width "１", the others " 2": both are said as digits.
QString placeName(const QString& place) {
    return spokenNumber(place.normalized(QString::NormalizationForm_KC)) + QStringLiteral("位");
}

// Two words, so that a row reads as three: a reader reads a dialog's lines of fewer words only
// when asked.
QString noRecord() { return QStringLiteral("記録 なし"); }

QString rankedName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("名前なし") : name;
}

// The part of a caption after its label ("和：", "Time:"), or the whole caption without one.
QString afterLabel(const QString& caption, const QString& separator) {
    const qsizetype at = caption.indexOf(separator);
    return at < 0 ? caption.trimmed() : caption.mid(at + separator.size()).trimmed();
}

// The design's placeholder for a target not yet dealt; a reader would spell the symbols out.
bool isPlaceholder(const QString& number) {
    return !number.isEmpty() && number.count(QChar(u'○')) == number.size();
}

// Pictographs, with what joins and varies them: a speech engine would read their long English
// names, and "絵文字" is what the pupil typed.
bool isEmojiPart(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F);
}

// Every character of `text` is part of an emoji.
bool isEmoji(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return !characters.isEmpty() &&
           std::all_of(characters.begin(), characters.end(), [](uint c) { return isEmojiPart(c); });
}

// The hours, minutes and seconds of the first "H:MM:SS" in a caption: hours of any number of
// digits, minutes of one or two, seconds from the first one or two digits. Read by hand: the
// regular expression it replaces cost the start-up 1.3 million instructions and 0.4 MiB of
// resident memory for the pattern engine, for the clock's accessible name alone.
std::optional<std::array<int, 3>> clockParts(QStringView caption) {
    const qsizetype size = caption.size();
    const auto digitsEnd = [&](qsizetype at) {
        while (at < size && caption[at].isDigit()) ++at;
        return at;
    };
    const auto colonAt = [&](qsizetype at) { return at < size && caption[at] == u':'; };
    for (qsizetype start = 0; start < size;) {
        if (!caption[start].isDigit()) {
            ++start;
            continue;
        }
        const qsizetype hoursEnd = digitsEnd(start);
        if (colonAt(hoursEnd)) {
            const qsizetype minutes = hoursEnd + 1;
            const qsizetype minutesEnd = digitsEnd(minutes);
            const qsizetype seconds = minutesEnd + 1;
            const qsizetype minuteDigits = minutesEnd - minutes;
            if (minuteDigits >= 1 && minuteDigits <= 2 && colonAt(minutesEnd) &&
                digitsEnd(seconds) > seconds) {
                const qsizetype secondDigits = std::min<qsizetype>(2, digitsEnd(seconds) - seconds);
                return std::array<int, 3>{caption.sliced(start, hoursEnd - start).toInt(),
                                          caption.sliced(minutes, minuteDigits).toInt(),
                                          caption.sliced(seconds, secondDigits).toInt()};
            }
        }
        start = hoursEnd;
    }
    return std::nullopt;
}

}  // namespace

QString blockSpokenName(int column, int row, const QString& caption) {
    return QStringLiteral("%1列目 %2段目 %3")
        .arg(column + 1)
        .arg(row + 1)
        .arg(spokenNumber(caption));
}

QString blockSpokenName(int index, int number) {
    return blockSpokenName(blockColumn(index), blockRow(index), QString::number(number));
}

QString blockSpokenState(bool chosen, bool hinted) {
    QStringList parts;
    if (chosen) parts << QStringLiteral("選択中");
    if (hinted) parts << QStringLiteral("サーチの組");
    return parts.join(QStringLiteral("、"));
}

QString spokenTime(const QString& caption) {
    const std::optional<std::array<int, 3>> parts = clockParts(caption);
    if (!parts) return caption.trimmed();
    const char16_t* units[3] = {u"時間", u"分", u"秒"};
    QString words;
    for (int i = 0; i < 3; ++i) {
        if ((*parts)[i] != 0) words += QString::number((*parts)[i]) + QString::fromUtf16(units[i]);
    }
    return words.isEmpty() ? QStringLiteral("0秒") : words;
}

QString targetSpokenName(const QString& caption) {
    const qsizetype at = caption.indexOf(QStringLiteral("："));
    if (at < 0) return QStringLiteral("目標 ") + caption.trimmed();
    QString number = afterLabel(caption, QStringLiteral("："));
    if (isPlaceholder(number)) number = QStringLiteral("まだありません");
    return QStringLiteral("目標 %1 %2").arg(caption.left(at).trimmed(), number);
}

QString clockSpokenName(const QString& caption) {
    return QStringLiteral("経過時間 ") + spokenTime(afterLabel(caption, QStringLiteral(":")));
}

QString rankingRowSpokenName(const QString& place, const QString& name, const QString& time,
                             bool empty) {
    if (empty) return QStringLiteral("%1 %2").arg(placeName(place), noRecord());
    return QStringLiteral("%1 %2 %3").arg(placeName(place), rankedName(name), spokenTime(time));
}

QString runBestSpokenName(const QString& place, const QString& time, bool empty) {
    return QStringLiteral("今回 %1 %2")
        .arg(placeName(place), empty ? noRecord() : spokenTime(time));
}

QString thisGameSpokenName(const QString& time) {
    return QStringLiteral("今回の記録 ") + spokenTime(time);
}

QString recordsSummary(const QString& level, const QString& operation, const QString& digits,
                       const QString& clearTime, const QString& prompt) {
    QString summary = QStringLiteral("%1 %2 %3の成績一覧").arg(level, operation, digits);
    if (!clearTime.isEmpty()) summary += QStringLiteral("。") + thisGameSpokenName(clearTime);
    if (!clearTime.isEmpty() || !prompt.trimmed().isEmpty()) summary += QStringLiteral("。");
    summary += prompt.trimmed();
    return summary;
}

QString paragraphForReader(const QString& text) {
    QString spaced;
    const QString marks = QStringLiteral("。，、");
    const QString trimmed = QString(text).replace(QChar(u'○'), QStringLiteral("まる")).trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        spaced += trimmed[i];
        const bool more = i + 1 < trimmed.size() && !trimmed[i + 1].isSpace();
        if (more && marks.contains(trimmed[i])) spaced += QLatin1Char(' ');
    }
    return spaced;
}

namespace {

// The news of a press, with the blocks named as blockSpokenName names them.
QString chosenNews(const QString& block) { return block + QStringLiteral(" を選びました。"); }

QString unchosenNews(const QString& block) {
    return block + QStringLiteral(" の選択をやめました。");
}

QString notErasedNews(const QString& first, const QString& second, const QString& reason) {
    return QStringLiteral("%1 と %2 は消せません。%3選択を取り消しました。")
        .arg(first, second, reason);
}

QString notInLineReason() {
    return QStringLiteral("同じ列か同じ行か、斜めにとなり合うブロックを選んで下さい。");
}

QString wrongResultReason(const QString& operation, int target) {
    return QStringLiteral("%1が %2 になりません。").arg(operation).arg(target);
}

QString blockGoneReason() { return QStringLiteral("最初に選んだブロックがもうありません。"); }

QString erasedNews(const QString& first, const QString& second, int blocksLeft,
                   bool hintAvailable) {
    QString news =
        QStringLiteral("%1 と %2 を消しました。残り %3 個。").arg(first, second).arg(blocksLeft);
    if (hintAvailable) news += QStringLiteral("サーチが使えます。");
    return news;
}

}  // namespace

QString pressNews(const PressReport& press, const QString& symbol, int target, bool hintAvailable) {
    const QString first = blockSpokenName(press.firstBlock, press.firstNumber);
    const QString second = blockSpokenName(press.secondBlock, press.secondNumber);
    switch (press.outcome) {
        case PressOutcome::none:
        case PressOutcome::ignored:
            return {};
        case PressOutcome::chosen:
            return chosenNews(first);
        case PressOutcome::unchosen:
            return unchosenNews(first);
        case PressOutcome::notInLine:
            return notErasedNews(first, second, notInLineReason());
        case PressOutcome::wrongResult:
            return notErasedNews(first, second, wrongResultReason(symbol, target));
        case PressOutcome::blockGone:
            return notErasedNews(first, second, blockGoneReason());
        case PressOutcome::erased:
            return erasedNews(first, second, press.blocksLeft,
                              press.blocksLeft > 0 && hintAvailable);
    }
    return {};
}

QString newGameNews(const QString& targetName, int blocks) {
    return QStringLiteral("新しいゲーム。%1。ブロック %2 個。").arg(targetName).arg(blocks);
}

QString replayNews(int blocks) {
    return QStringLiteral("最初からやり直します。ブロック %1 個。").arg(blocks);
}

QString undoNews(const QString& first, const QString& second, int blocks) {
    return QStringLiteral("１つ前に戻しました。%1 と %2 が戻りました。残り %3 個。")
        .arg(first, second)
        .arg(blocks);
}

QString hintNews(const QString& first, const QString& second) {
    return QStringLiteral("サーチ。%1 と %2 が消せます。").arg(first, second);
}

QString noHintNews(bool afterFirstPair) {
    return afterFirstPair ? QStringLiteral("サーチは、最初の組を消すと使えます。")
                          : QStringLiteral("今はサーチが使えません。");
}

QString keptChoiceNews(const QString& block, bool onBoard) {
    if (!onBoard) {
        return QStringLiteral(
                   "%1 "
                   "を選んでいましたが、そのブロックはもうありません。次に押すと選択を取り消します"
                   "。")
            .arg(block);
    }
    return block + QStringLiteral(" を選んだままです。");
}

QString savedNews() { return QStringLiteral("記録を保存しました。"); }

QString clearedNews() { return QStringLiteral("成績一覧を消去しました。"); }

QString clearCancelledNews() { return QStringLiteral("消去をやめました。"); }

QString refusedCharactersNews(const QString& refused) {
    return isEmoji(refused) ? QStringLiteral("絵文字は名前に使えません。")
                            : QStringLiteral("「%1」は名前に使えません。").arg(refused);
}

QString nameFullNews() { return QStringLiteral("名前は半角10文字、全角5文字までです。"); }

}  // namespace pelizo::ui
