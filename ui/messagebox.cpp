// The program's message boxes: modal, Japanese buttons whatever the system locale.
#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace pelizo::ui {

namespace {

// Japanese words whatever the system locale.
void setUpButtons(QMessageBox& box) {
    // button() gives null for a button the box was built without, as Cancel is in showExclamation,
    // so one helper serves both boxes.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QStringLiteral("キャンセル"));
    }
}

}  // namespace

void showExclamation(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // Left to guess the format, Qt would render text that looks like HTML instead of showing it as
    // written.
    box.setTextFormat(Qt::PlainText);
    setUpButtons(box);
    // Runs a nested event loop: timers still fire before this returns.
    box.exec();
}

bool askOkCancel(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // Return pressed without looking declines.
    box.setDefaultButton(QMessageBox::Cancel);
    setUpButtons(box);
    // Escape or the close box counts as Cancel, hence false.
    return box.exec() == QMessageBox::Ok;
}

}  // namespace pelizo::ui
