// Keeps the name box Text1 to what the ranking file can hold of a name.
#pragma once

#include <QValidator>

namespace pelizo::ui {

// Holds the text as it will read back once saved: each character in its stored form (a look-alike
// such as 〜 or ¥ as CP932's own ～ or ￥), characters that cannot be stored and read back (those
// CP932 lacks, control characters, a lone surrogate) left out, and cut to the longest start that
// saving keeps (10 characters within 10 bytes of CP932), so that a long paste or an 11th
// character never shows more than will be saved.
class NameValidator final : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override;

  signals:
    // Some of the text given to the box was left out: `refused`, the characters that cannot be
    // stored, in the order given; `cut`, the text went past what a name holds and lost its end.
    // Once for each text given, however much of it was left out.
    void leftOut(const QString& refused, bool cut) const;
};

}  // namespace pelizo::ui
