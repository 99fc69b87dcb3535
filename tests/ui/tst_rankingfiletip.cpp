// The records window tells which ranking file it shows: the heading's tooltip names the file by
// its whole path, shown as it is whatever characters the folders' names hold.
#include <sys/stat.h>

#include <QDir>
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "recordsfixture.h"
#include "recordswindow.h"
#include "windowundertest.h"

using namespace pelizo;
using namespace pelizo::ui;
using namespace pelizo::ui::testing;

namespace {

const QString firstLine = QStringLiteral("成績一覧のファイル：\n");
const QString unshown = QString(QChar::ReplacementCharacter);

}  // namespace

class TestRankingFileTip : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpTestApplication(); }
    void headingNamesTheFile_data();
    void headingNamesTheFile();
    void theRecordGoesToTheFolderNamed();
};

void TestRankingFileTip::headingNamesTheFile_data() {
    // The folder below the test's directory as the file system holds its name, and the path
    // below it that the tooltip shows.
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a plain folder") << QByteArray("pelizo") << "pelizo/48216.rnk";
    QTest::newRow("a trailing slash") << QByteArray("pelizo/") << "pelizo/48216.rnk";
    QTest::newRow("Japanese") << QStringLiteral("ゲーム/はな").toUtf8()
                              << QStringLiteral("ゲーム/はな/48216.rnk");
    QTest::newRow("beyond 16 bits")
        << QStringLiteral("🎲").toUtf8() << QStringLiteral("🎲/48216.rnk");
    QTest::newRow("markup") << QByteArray("<b>x</b>") << "<b>x</b>/48216.rnk";
    QTest::newRow("an entity") << QByteArray("&lt;i&gt;") << "&lt;i&gt;/48216.rnk";
    QTest::newRow("a line break") << QByteArray("a\nb") << "a" + unshown + "b/48216.rnk";
    QTest::newRow("a tab and a delete")
        << QByteArray("a\tb\x7f") << "a" + unshown + "b" + unshown + "/48216.rnk";
    QTest::newRow("a right-to-left override")
        << QStringLiteral("a\u202Egpj.exe").toUtf8() << "a" + unshown + "gpj.exe/48216.rnk";
    QTest::newRow("a tag character beyond 16 bits")
        << QString::fromUcs4(U"a\U000E0041").toUtf8() << "a" + unshown + "/48216.rnk";
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("\xff\xfe") << unshown + unshown + "/48216.rnk";
}

// The folders need not exist: a folder not yet made is still named, as the player's data folder
// is until the first save.
void TestRankingFileTip::headingNamesTheFile() {
    QFETCH(QByteArray, folder);
    QFETCH(QString, shown);
    RecordsFixture f;
    const QByteArray top = QFile::encodeName(f.directory.path());
    RecordsWindow window(f.request, f.runBest, (top + '/' + folder).toStdString(), &f.owner,
                         CreateAt::firstSave);
    const QString tip = child(&window, "Label1")->toolTip();
    QCOMPARE(tip, firstLine + f.directory.path() + '/' + shown);
    // What a tooltip's label does with its text: it reads it as markup only when this says so.
    QVERIFY(!Qt::mightBeRichText(tip));
    QCOMPARE(QDir(f.directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// The folder's bytes reach the file system as they are: a name that is not UTF-8 (a Latin-1
// "é" in the player's home folder) gets the record, not a folder named anew with U+FFFD.
// The toolkit can neither list nor remove such a name: the standard library looks and cleans.
void TestRankingFileTip::theRecordGoesToTheFolderNamed() {
    RecordsFixture f;
    f.clearedGame(125);
    const std::string top = QFile::encodeName(f.directory.path()).toStdString();
    const std::string home = top + "/caf\xe9";
    QCOMPARE(::mkdir(home.c_str(), 0700), 0);
    {
        RecordsWindow window(f.request, f.runBest, home + "/.local/share/pelizo", &f.owner,
                             CreateAt::firstSave);
        window.show();
        QLineEdit* name = child<QLineEdit>(&window, "Text1");
        QTest::keyClicks(name, "hana");
        QTest::keyClick(name, Qt::Key_Return);
    }
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(top)) made.push_back(entry.path());
    std::error_code ignored;
    const auto size = std::filesystem::file_size(home + "/.local/share/pelizo/48216.rnk", ignored);
    std::filesystem::remove_all(home);
    QCOMPARE(size, std::uintmax_t{960});
    QCOMPARE(made, std::vector<std::string>{home});
}

QTEST_MAIN(TestRankingFileTip)
#include "tst_rankingfiletip.moc"
