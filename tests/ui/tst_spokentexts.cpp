// Every phrase a screen reader is given, made from the values the windows hold: times in words,
// the target before a game, the rows of the records, and the news of each action.
#include <QTest>

#include "spokentexts.h"

using namespace pelizo::ui;

// Checks the spoken phrases by exact comparison, with no window involved: literal captions and
// press reports go in, and the whole Japanese sentence must come out, down to its blanks and full
// stops. The tests take two forms. For times, paragraphs and the news of a press, the table holds
// the inputs and the test body makes the call. For captions and the general news, the table itself
// calls the phrase functions, so each row already holds a finished phrase and the body just
// compares two strings.
class SpokenTextsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs these by name: a slot runs once for each row that the slot of the same name
    // with _data has added. Renaming one means renaming the other, or the test starts without its
    // rows.
    void timesInWords_data();
    void timesInWords();
    void captionsSaidInFull_data();
    void captionsSaidInFull();
    void paragraphsSpacedForAReader_data();
    void paragraphsSpacedForAReader();
    void news_data();
    void news();
    void newsOfAPress_data();
    void newsOfAPress();
};

// As the captions show them: the clock's "Time:" with its blanks, the lists' padded times.
void SpokenTextsTest::timesInWords_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("words");
    // A unit that is zero is left out, as the later rows show, but a time that is zero throughout
    // still needs a word, so the seconds are said here.
    QTest::newRow("no time") << QStringLiteral("0:00:00") << QStringLiteral("0秒");
    QTest::newRow("seconds") << QStringLiteral(" 0:00:23 ") << QStringLiteral("23秒");
    QTest::newRow("minutes and seconds") << QStringLiteral("0:01:23") << QStringLiteral("1分23秒");
    QTest::newRow("whole minutes") << QStringLiteral("0:10:00") << QStringLiteral("10分");
    QTest::newRow("hours, minutes, seconds")
        << QStringLiteral("1:02:03") << QStringLiteral("1時間2分3秒");
    QTest::newRow("an hour") << QStringLiteral(" 1:00:00 ") << QStringLiteral("1時間");
    QTest::newRow("an hour and seconds") << QStringLiteral("1:00:05") << QStringLiteral("1時間5秒");
    QTest::newRow("the longest") << QStringLiteral("9:06:07") << QStringLiteral("9時間6分7秒");
    // A text with no time in it comes back as it is, apart from the blanks at its ends.
    QTest::newRow("not a time") << QStringLiteral(" 名前 ") << QStringLiteral("名前");
    // The first place in a text that reads as a time, as the clock's pattern defines one.
    QTest::newRow("after a label") << QStringLiteral("Time:  0:01:05") << QStringLiteral("1分5秒");
    // The hours may have more than one digit, and minutes and seconds may have a single one:
    // 12:5:7 needs no leading zeros.
    QTest::newRow("one-digit minutes")
        << QStringLiteral("12:5:7") << QStringLiteral("12時間5分7秒");
    // The seconds take at most two digits, so 034 is read as 03 and the 4 is dropped from the
    // phrase.
    QTest::newRow("the first two digits of the seconds")
        << QStringLiteral("1:02:034") << QStringLiteral("1時間2分3秒");
    // Starting at the 1, the minutes would be 234, which is a digit too many, so that start fails.
    // The next one succeeds: 234 becomes the hours, 56 the minutes and 7 the seconds.
    QTest::newRow("minutes of three digits, then a time")
        << QStringLiteral("1:234:56:7") << QStringLiteral("234時間56分7秒");
    // Here no start works: 123 is too long for minutes, and from 123:45 on there is no third
    // number. The caption comes back unchanged.
    QTest::newRow("minutes of three digits")
        << QStringLiteral("0:123:45") << QStringLiteral("0:123:45");
    // Without a digit after the second colon this is no time, so it is just trimmed and keeps its
    // colons.
    QTest::newRow("no seconds") << QStringLiteral(" 1:02: ") << QStringLiteral("1:02:");
}

void SpokenTextsTest::timesInWords() {
    QFETCH(QString, caption);
    QFETCH(QString, words);
    QCOMPARE(spokenTime(caption), words);
}

void SpokenTextsTest::captionsSaidInFull_data() {
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("expected");
    // The circles stand where the number will be, so they are spoken as "not yet" and not as a
    // number. The full-width colon goes, and so does the padding blank in the next row.
    QTest::newRow("target before a game")
        << targetSpokenName(QStringLiteral("和：○○")) << QStringLiteral("目標 和 まだありません");
    QTest::newRow("target") << targetSpokenName(QStringLiteral("和： 5"))
                            << QStringLiteral("目標 和 5");
    QTest::newRow("negative target")
        << targetSpokenName(QStringLiteral("商：-12")) << QStringLiteral("目標 商 -12");
    // The label Time: is replaced by the Japanese words for elapsed time, however many blanks
    // follow it.
    QTest::newRow("clock at the start")
        << clockSpokenName(QStringLiteral("Time:  0:00:00")) << QStringLiteral("経過時間 0秒");
    QTest::newRow("clock") << clockSpokenName(QStringLiteral("Time: 1:02:03"))
                           << QStringLiteral("経過時間 1時間2分3秒");
    // Column and row are counted from 0 in the call and from 1 in the phrase: 2 and 4 are said as
    // column 3, row 5.
    QTest::newRow("block") << blockSpokenName(2, 4, QStringLiteral("-7"))
                           << QStringLiteral("3列目 5段目 -7");
    // The same place given as one index. Indices run up a column, and 34 = 2 × 15 + 4 puts 15
    // places in each, so this is again column 2, row 4 counted from 0. The number is passed as an
    // integer here, not as text.
    QTest::newRow("block by index") << blockSpokenName(34, 12) << QStringLiteral("3列目 5段目 12");
    QTest::newRow("ranking row") << rankingRowSpokenName(QStringLiteral(" 1"),
                                                         QStringLiteral("Ken"),
                                                         QStringLiteral(" 0:00:23 "), false)
                                 << QStringLiteral("1位 Ken 23秒");
    // An empty name does not make an empty row: the last argument decides that. With false, the
    // missing name gets words of its own and the time is still said.
    QTest::newRow("saved without a name")
        << rankingRowSpokenName(QStringLiteral(" 2"), QString(), QStringLiteral(" 0:00:40 "), false)
        << QStringLiteral("2位 名前なし 40秒");
    // With true, the time held by the row is not said, although 1:00:00 would read as a valid one.
    QTest::newRow("empty ranking row")
        << rankingRowSpokenName(QStringLiteral(" 5"), QString(), QStringLiteral(" 1:00:00 "), true)
        << QStringLiteral("5位 記録 なし");
    // The rank arrives as a full-width digit and must be said with the ordinary one, as in the
    // ranking rows.
    QTest::newRow("run's best") << runBestSpokenName(QStringLiteral("１"),
                                                     QStringLiteral(" 0:00:23"), false)
                                << QStringLiteral("今回 1位 23秒");
    QTest::newRow("run's best not yet")
        << runBestSpokenName(QStringLiteral(" 3"), QStringLiteral(" 1:00:00"), true)
        << QStringLiteral("今回 3位 記録 なし");
    QTest::newRow("this game") << thisGameSpokenName(QStringLiteral("0:01:05"))
                               << QStringLiteral("今回の記録 1分5秒");
    // With neither a time nor a message the summary is the bare title, without a closing full
    // stop. The full stops come in once something follows.
    QTest::newRow("records browsed")
        << recordsSummary(QStringLiteral("初級"), QStringLiteral("加法"), QStringLiteral("１桁"),
                          QString(), QString())
        << QStringLiteral("初級 加法 １桁の成績一覧");
    // The message loses its leading ideographic space, while the full-width digits in the title
    // and the message stay as they are.
    QTest::newRow("records of a ranked game")
        << recordsSummary(QStringLiteral("初級"), QStringLiteral("加法"), QStringLiteral("１桁"),
                          QStringLiteral("0:00:23"),
                          QStringLiteral("　１番です。名前を入力して下さい。"))
        << QStringLiteral(
               "初級 加法 １桁の成績一覧。今回の記録 23秒。１番です。名前を入力して下さい。");
    QTest::newRow("records of a game not ranked")
        << recordsSummary(QStringLiteral("上級"), QStringLiteral("除法"), QStringLiteral("１桁"),
                          QStringLiteral("1:00:01"), QString())
        << QStringLiteral("上級 除法 １桁の成績一覧。今回の記録 1時間1秒。");
    QTest::newRow("records that cannot be saved")
        << recordsSummary(QStringLiteral("中級"), QStringLiteral("減法"), QStringLiteral("２桁"),
                          QStringLiteral("0:02:00"), QStringLiteral("記録を保存できません。"))
        << QStringLiteral("中級 減法 ２桁の成績一覧。今回の記録 2分。記録を保存できません。");
}

void SpokenTextsTest::paragraphsSpacedForAReader_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spaced");
    // A space goes after each comma and full stop inside the text but not after the last one.
    // Where a bracket closes before the comma, the space still follows the comma.
    QTest::newRow("sentences and commas")
        << QStringLiteral(
               "　数字を２つ足して（引いて，かけて），消すゲームです。ブロックは，消せません。")
        << QStringLiteral(
               "数字を２つ足して（引いて， かけて）， 消すゲームです。 ブロックは， 消せません。");
    QTest::newRow("ideographic comma and spaces at the ends")
        << QStringLiteral("　早くクリアすると、名前が残せます。　")
        << QStringLiteral("早くクリアすると、 名前が残せます。");
    // The space after the full stop is not doubled, the point in 1.0 gets none, and an ideographic
    // space within the text is kept, unlike those at the ends.
    QTest::newRow("a space already there") << QStringLiteral("Pelizo 1.0　算数ドリル。 終わり")
                                           << QStringLiteral("Pelizo 1.0　算数ドリル。 終わり");
    QTest::newRow("no marks") << QStringLiteral("ゲームの説明") << QStringLiteral("ゲームの説明");
    // In running text the circles are spelled out as they are read aloud, whereas a target caption
    // turns them into "not yet".
    QTest::newRow("the placeholder") << QStringLiteral("「和（差積商）：○○」と同じ")
                                     << QStringLiteral("「和（差積商）：まるまる」と同じ");
}

void SpokenTextsTest::paragraphsSpacedForAReader() {
    QFETCH(QString, text);
    QFETCH(QString, spaced);
    QCOMPARE(paragraphForReader(text), spaced);
}

void SpokenTextsTest::captionsSaidInFull() {
    QFETCH(QString, spoken);
    QFETCH(QString, expected);
    QCOMPARE(spoken, expected);
}

void SpokenTextsTest::news_data() {
    const QString a = QStringLiteral("3列目 5段目 -7");
    const QString b = QStringLiteral("3列目 6段目 12");
    // -7 in column 3, row 5 and 12 above it, in a game of 差 -3.
    using O = pelizo::PressOutcome;
    // Every press row shares the same two blocks and differs in the outcome. The report is filled
    // by position, so its values must follow the order of the fields; two swapped fields of like
    // type would compile unnoticed. The count is cast because braces do not allow an int variable
    // to narrow to 16 bits. The two defaults serve the rows whose sentence mentions neither blocks
    // left nor a hint.
    const auto pressed = [](O outcome, int blocksLeft = 0, bool hintAvailable = false) {
        const pelizo::PressReport press{outcome, 34, -7, 35, 12, std::int16_t(blocksLeft)};
        return pressNews(press, QStringLiteral("差"), -3, hintAvailable);
    };
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("expected");
    // The report carries the second block too, but choosing and unchoosing name just the first.
    QTest::newRow("chosen") << pressed(O::chosen)
                            << QStringLiteral("3列目 5段目 -7 を選びました。");
    QTest::newRow("unchosen") << pressed(O::unchosen)
                              << QStringLiteral("3列目 5段目 -7 の選択をやめました。");
    QTest::newRow("not in line")
        << pressed(O::notInLine)
        << QStringLiteral(
               "3列目 5段目 -7 と 3列目 6段目 12 は消せません。"
               "同じ列か同じ行か、斜めにとなり合うブロックを選んで下さい。選択を取り消しました。");
    // The sentence gives the operation and the target that was missed, not the result the two
    // blocks really have.
    QTest::newRow("wrong result")
        << pressed(O::wrongResult)
        << QStringLiteral(
               "3列目 5段目 -7 と 3列目 6段目 12 は消せません。差が -3 になりません。"
               "選択を取り消しました。");
    QTest::newRow("block gone") << pressed(O::blockGone)
                                << QStringLiteral(
                                       "3列目 5段目 -7 と 3列目 6段目 12 は消せません。"
                                       "最初に選んだブロックがもうありません。"
                                       "選択を取り消しました。");
    QTest::newRow("erased") << pressed(O::erased, 26, false)
                            << QStringLiteral(
                                   "3列目 5段目 -7 と 3列目 6段目 12 を消しました。残り 26 個。");
    QTest::newRow("erased, hint available")
        << pressed(O::erased, 4, true)
        << QStringLiteral(
               "3列目 5段目 -7 と 3列目 6段目 12 を消しました。残り 4 個。サーチが使えます。");
    // The target is passed in its spoken form, the same as targetSpokenName gives for a sum of 5,
    // and is inserted as it stands.
    QTest::newRow("new game") << newGameNews(QStringLiteral("目標 和 5"), 28)
                              << QStringLiteral("新しいゲーム。目標 和 5。ブロック 28 個。");
    QTest::newRow("replay") << replayNews(28)
                            << QStringLiteral("最初からやり直します。ブロック 28 個。");
    QTest::newRow("undo") << undoNews(a, b, 28)
                          << QStringLiteral(
                                 "１つ前に戻しました。3列目 5段目 -7 と 3列目 6段目 "
                                 "12 が戻りました。残り 28 個。");
    QTest::newRow("hint") << hintNews(a, b)
                          << QStringLiteral(
                                 "サーチ。3列目 5段目 -7 と 3列目 6段目 12 が消せます。");
    // The flag tells whether the first pair is still to be erased. With false the sentence offers
    // no way to get a hint; with true it says what makes one available.
    QTest::newRow("no hint") << noHintNews(false) << QStringLiteral("今はサーチが使えません。");
    QTest::newRow("no hint before the first pair")
        << noHintNews(true) << QStringLiteral("サーチは、最初の組を消すと使えます。");
    QTest::newRow("choice kept") << keptChoiceNews(a, true)
                                 << QStringLiteral("3列目 5段目 -7 を選んだままです。");
    // With false the chosen block has left the board, so the player also hears that the next press
    // will cancel the choice.
    QTest::newRow("choice kept off the board")
        << keptChoiceNews(a, false)
        << QStringLiteral(
               "3列目 5段目 -7 を選んでいましたが、そのブロックはもうありません。"
               "次に押すと選択を取り消します。");
    QTest::newRow("saved") << savedNews() << QStringLiteral("記録を保存しました。");
    QTest::newRow("cleared") << clearedNews() << QStringLiteral("成績一覧を消去しました。");
    QTest::newRow("clear cancelled")
        << clearCancelledNews() << QStringLiteral("消去をやめました。");
    QTest::newRow("emoji refused") << refusedCharactersNews(QStringLiteral("\U0001F600"))
                                   << QStringLiteral("絵文字は名前に使えません。");
    // A man, a zero-width joiner and a woman form a single emoji. The joiner is no emoji by
    // itself, yet it must not turn the answer into the quoted form below.
    QTest::newRow("joined emoji refused")
        << refusedCharactersNews(QString::fromUcs4(U"\U0001F468\u200D\U0001F469"))
        << QStringLiteral("絵文字は名前に使えません。");
    // This is a rare kanji outside the basic plane. Like an emoji it takes two UTF-16 units, so
    // that alone must not make it count as one; it is quoted back instead.
    QTest::newRow("character refused") << refusedCharactersNews(QString::fromUcs4(U"\U00020BB7"))
                                       << QString::fromUcs4(U"「\U00020BB7」は名前に使えません。");
    // One character that is no emoji is enough for the quoted form, and then the emoji is quoted
    // along with it.
    QTest::newRow("emoji among others")
        << refusedCharactersNews(QString::fromUcs4(U"\U0001F600\U00020BB7"))
        << QString::fromUcs4(U"「\U0001F600\U00020BB7」は名前に使えません。");
    QTest::newRow("name full") << nameFullNews()
                               << QStringLiteral("名前は半角10文字、全角5文字までです。");
}

void SpokenTextsTest::news() {
    QFETCH(QString, spoken);
    QFETCH(QString, expected);
    QCOMPARE(spoken, expected);
}

// Block 34 is column 3, row 5; block 35 the one above it.
void SpokenTextsTest::newsOfAPress_data() {
    using pelizo::PressOutcome;
    using pelizo::PressReport;
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("blocksLeft");
    QTest::addColumn<bool>("hintAvailable");
    QTest::addColumn<QString>("news");
    // The outcome is stored as an int, which a test column can hold without registering the enum
    // type, and the test casts it back. The news is a zero-terminated UTF-16 literal, so its
    // length need not be given.
    const auto row = [](const char* name, PressOutcome outcome, int left, bool hint,
                        const char16_t* news) {
        QTest::newRow(name) << int(outcome) << left << hint << QString::fromUtf16(news);
    };
    row("none", PressOutcome::none, 0, false, u"");
    // Even with a hint available, an ignored press stays silent.
    row("ignored", PressOutcome::ignored, 0, true, u"");
    row("chosen", PressOutcome::chosen, 0, false, u"3列目 5段目 -7 を選びました。");
    row("unchosen", PressOutcome::unchosen, 0, false, u"3列目 5段目 -7 の選択をやめました。");
    row("not in line", PressOutcome::notInLine, 0, false,
        u"3列目 5段目 -7 と 3列目 6段目 12 は消せません。"
        u"同じ列か同じ行か、斜めにとなり合うブロックを選んで下さい。選択を取り消しました。");
    // Here -7 + 12 is 5, so the sum misses the target 6. The erased rows use the same numbers and
    // still expect success: the phrase follows the reported outcome and does not check the
    // arithmetic.
    row("wrong result", PressOutcome::wrongResult, 0, false,
        u"3列目 5段目 -7 と 3列目 6段目 12 は消せません。和が 6 "
        u"になりません。選択を取り消しました。");
    row("block gone", PressOutcome::blockGone, 0, false,
        u"3列目 5段目 -7 と 3列目 6段目 12 は消せません。最初に選んだブロックがもうありません。"
        u"選択を取り消しました。");
    row("erased", PressOutcome::erased, 26, false,
        u"3列目 5段目 -7 と 3列目 6段目 12 を消しました。残り 26 個。");
    row("erased with a hint", PressOutcome::erased, 26, true,
        u"3列目 5段目 -7 と 3列目 6段目 12 を消しました。残り 26 個。サーチが使えます。");
    // A cleared board offers no hint, whatever the last search found.
    row("the last pair", PressOutcome::erased, 0, true,
        u"3列目 5段目 -7 と 3列目 6段目 12 を消しました。残り 0 個。");
}

void SpokenTextsTest::newsOfAPress() {
    QFETCH(int, outcome);
    QFETCH(int, blocksLeft);
    QFETCH(bool, hintAvailable);
    QFETCH(QString, news);
    // Named fields keep the two blocks and their numbers apart, but they must still come in the
    // order the struct declares them.
    const pelizo::PressReport press{.outcome = static_cast<pelizo::PressOutcome>(outcome),
                                    .firstBlock = 34,
                                    .firstNumber = -7,
                                    .secondBlock = 35,
                                    .secondNumber = 12,
                                    .blocksLeft = static_cast<std::int16_t>(blocksLeft)};
    // The operation and the target are the same for all rows; they can be heard in the
    // wrong-result sentence alone.
    QCOMPARE(pressNews(press, QStringLiteral("和"), 6, hintAvailable), news);
}

// Provides main and runs the slots. The generated file must be included after it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SpokenTextsTest)
#include "tst_spokentexts.moc"
