// Keeps the name box Text1 to what the ranking file can hold of a name.
#include "namevalidator.h"

#include <optional>
#include <string>
#include <string_view>

#include "namecodec.h"

namespace pelizo::ui {

namespace {

// Unicode's composition, which the records leave to the text library: the one character a base
// and a combining mark make, if they make one.
std::optional<std::string> composed(std::string_view base, std::string_view mark) {
    const QString pair = QString::fromUtf8(base.data(), qsizetype(base.size())) +
                         QString::fromUtf8(mark.data(), qsizetype(mark.size()));
    const QString one = pair.normalized(QString::NormalizationForm_C);
    if (one.size() > 2 || (one.size() == 2 && !one.front().isHighSurrogate())) return std::nullopt;
    return one.toStdString();
}

// UTF-8 with a lone surrogate as U+FFFD, which no name holds: Qt would write it as "?".
QByteArray utf8Of(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text.toUtf8();
}

}  // namespace

// Which characters a name may hold the records decide; here the text only goes to them as
// UTF-8 and comes back.
QValidator::State NameValidator::validate(QString& input, int& cursor) const {
    const QByteArray utf8 = utf8Of(input);
    const NameBoxText box =
        nameBoxText(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                    std::size_t(utf8Of(input.left(cursor)).size()), &composed);
    const QString kept = QString::fromStdString(box.text);
    if (kept != input) {
        input = kept;
        cursor = int(QString::fromUtf8(box.text.data(), qsizetype(box.cursor)).size());
    }
    if (!box.refused.empty() || box.cut) emit leftOut(QString::fromStdString(box.refused), box.cut);
    return Acceptable;
}

}  // namespace pelizo::ui
