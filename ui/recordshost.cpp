// Placeholder until the records window is built.
#include "recordshost.h"

namespace pelizo::ui {

RecordsHost::RecordsHost(Game&, RunBest&, QString, QWidget*) {}
RecordsHost::~RecordsHost() = default;
void RecordsHost::openBrowsing() {}
void RecordsHost::openModal() {}
void RecordsHost::discard() {}
RecordsWindow* RecordsHost::current() const { return nullptr; }

}  // namespace pelizo::ui
