// The records window as a player finds it on screen, for tests that do not hold it themselves.
#pragma once

#include <QApplication>
#include <QWidget>

#include "recordswindow.h"

namespace pelizo::ui::testing {

// The records window that is open; none once it has closed, although the closed one may wait
// for its deferred delete.
inline RecordsWindow* openRecordsWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* records = qobject_cast<RecordsWindow*>(window);
        if (records && records->isOpen()) return records;
    }
    return nullptr;
}

}  // namespace pelizo::ui::testing
