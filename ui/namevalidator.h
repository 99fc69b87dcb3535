// Keeps the name box Text1 to what the ranking file can hold of a name.
#pragma once

#include <QValidator>

namespace pelizo::ui {

// Cuts the text to the longest start that saving keeps (10 characters within 10 bytes of
// CP932), so that a long paste or an 11th character never shows more than will be saved.
class NameValidator final : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override;
};

}  // namespace pelizo::ui
