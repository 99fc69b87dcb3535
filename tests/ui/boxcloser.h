// Watches for the modal boxes and windows a test provokes, notes what they showed and closes
// them, as a player would, while the code under test waits in its own event loop.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace pelizo::ui::testing {

struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;
    Qt::WindowModality modality = Qt::NonModal;
    bool clockRunning = false;  // Timer1 while the box was open
};

class BoxCloser final {
  public:
    // `clock` is Timer1, read while each box is open.
    explicit BoxCloser(const QTimer* clock) : clock_(clock) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { closeModal(); });
        poll_.start(10);
    }

    // Runs while each message box is open, before it is closed.
    void whileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

    const std::vector<SeenBox>& boxes() const { return boxes_; }
    // Modal windows other than message boxes (the records window), closed through their frame.
    int otherModals() const { return otherModals_; }

  private:
    void closeModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (busy_) return;
            busy_ = true;
            note(*box);
            if (whileOpen_) whileOpen_();
            busy_ = false;
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
            return;
        }
        ++otherModals_;
        modal->close();
    }

    void note(const QMessageBox& box) {
        SeenBox seen{box.text(), box.windowTitle(),    box.icon(),        box.standardButtons(),
                     {},         box.windowModality(), clock_->isActive()};
        for (QAbstractButton* button : box.buttons()) seen.buttonTexts << button->text();
        boxes_.push_back(seen);
    }

    const QTimer* clock_;
    QTimer poll_;
    std::vector<SeenBox> boxes_;
    int otherModals_ = 0;
    std::function<void()> whileOpen_;
    bool busy_ = false;  // the poll fires again inside whileOpen's waiting
};

}  // namespace pelizo::ui::testing
