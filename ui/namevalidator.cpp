// Keeps the name box Text1 to what the ranking file can hold of a name.
#include "namevalidator.h"

#include <algorithm>

#include "namecodec.h"

namespace pelizo::ui {

QValidator::State NameValidator::validate(QString& input, int& cursor) const {
    const QString kept = QString::fromStdString(keptName(input.toStdString()));
    if (kept.size() < input.size()) {
        input = kept;
        cursor = std::min(cursor, static_cast<int>(kept.size()));
    }
    return Acceptable;
}

}  // namespace pelizo::ui
