// Shared set-up of the records window tests: what a window opens with, the run's best times, a
// ranking directory, and the bytes of the ranking file.
#pragma once

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "recordbytes.h"
#include "recordsrequest.h"
#include "runbest.h"

namespace pelizo::ui::testing {

using pelizo::testing::storedFileBytes;
using pelizo::testing::StoredRecord;

// The name bytes and the time of record `slot` of a file's bytes.
inline QByteArray storedName(const QByteArray& file, int slot) {
    return QByteArray::fromStdString(pelizo::testing::recordAt(file.toStdString(), slot).name);
}

inline qint16 storedTime(const QByteArray& file, int slot) {
    return pelizo::testing::recordAt(file.toStdString(), slot).time;
}

// What a records window is opened with and reads, with a fresh ranking directory per test.
class RecordsFixture {
  public:
    RecordsFixture() { QVERIFY(directory.isValid()); }

    QString rankingPath() const { return directory.filePath(QStringLiteral("48216.rnk")); }
    // The ranking directory as the windows take it: the file system's bytes.
    std::string directoryBytes() const { return QFile::encodeName(directory.path()).toStdString(); }
    // The same as the system calls take it.
    std::string rankingPathBytes() const { return QFile::encodeName(rankingPath()).toStdString(); }

    // A full file of 80 records: the given slots, every other one empty (time 0).
    void writeRanking(const std::map<int, StoredRecord>& records) const {
        const QByteArray bytes = QByteArray::fromStdString(pelizo::testing::fileOf(records));
        QFile file(rankingPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), storedFileBytes);
    }

    QByteArray fileContents() const {
        QFile file(rankingPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    // How many handles this process holds on the ranking file.
    int openHandles() const { return openHandlesOn(rankingPath()); }

    static int openHandlesOn(const QString& file) {
        const QByteArray target = QFileInfo(file).canonicalFilePath().toLocal8Bit();
        int count = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System)) {
            char link[4096];
            const QByteArray path = fds.filePath(fd).toLocal8Bit();
            const ssize_t length = ::readlink(path.constData(), link, sizeof link);
            if (length > 0 && !target.isEmpty() && QByteArray(link, length) == target) ++count;
        }
        return count;
    }

    // A game of 和, １桁, 初級 (category 0, the settings at program start) cleared in `seconds`.
    void clearedGame(qint16 seconds, bool searchUsed = false) {
        request = RecordsRequest::cleared(GameSettings{}, seconds, searchUsed);
    }
    // The lists of 和, １桁, 初級, only to look at.
    void browsing() { request = RecordsRequest::browsing(GameSettings{}); }

    // What the next records window is opened with: browsing until a test says otherwise.
    RecordsRequest request = RecordsRequest::browsing(GameSettings{});
    QTemporaryDir directory;
    RunBest runBest;
    QWidget owner;
};

// Types text as a player would, character by character (a character beyond the BMP, such as an
// emoji an input method commits, as one); QTest::keyClicks takes ASCII only.
inline void typeText(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const QString character = text.mid(at, pair ? 2 : 1);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
        at += character.size();
    }
}

template <typename T = QLabel>
T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

inline QString labelText(QWidget* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

inline int windowsNamed(const char* name) {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String(name)) ++count;
    }
    return count;
}

// What the test saw of a message box it answered.
struct SeenMessageBox {
    bool answered = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
    Qt::WindowModality modality = Qt::NonModal;
};

// Answers the next message box with `button` once it is open (giving up after two seconds).
inline std::shared_ptr<SeenMessageBox> answerNextMessageBox(QMessageBox::StandardButton button) {
    auto seen = std::make_shared<SeenMessageBox>();
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, seen, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++*tries < 200) return;
        poll->stop();
        poll->deleteLater();
        if (!box) return;
        seen->answered = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->defaultButton = box->standardButton(box->defaultButton());
        for (QAbstractButton* each : box->buttons()) seen->buttonTexts << each->text();
        seen->modality = box->windowModality();
        box->button(button)->click();
    });
    poll->start();
    return seen;
}

}  // namespace pelizo::ui::testing
