// Placeholder until the records window is built.
#include "recordswindow.h"

namespace pelizo::ui {

RecordsWindow::RecordsWindow(Game&, RunBest&, const QString&, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("Form3"));
}
RecordsWindow::~RecordsWindow() = default;
void RecordsWindow::open() {}
void RecordsWindow::discard() { hide(); }

}  // namespace pelizo::ui
