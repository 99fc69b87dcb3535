// The program's message boxes: modal, Japanese buttons whatever the system locale.
#pragma once

#include <QString>

class QWidget;

namespace pelizo::ui {

// The exclamation icon and one OK button; returns when the player closed the box.
void showExclamation(QWidget* parent, const QString& text, const QString& title);

// The question icon, OK and キャンセル with キャンセル the default; true for OK.
bool askOkCancel(QWidget* parent, const QString& text, const QString& title);

}  // namespace pelizo::ui
