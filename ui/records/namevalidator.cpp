// Keeps the name box Text1 to what the ranking file can hold of a name.
#include "namevalidator.h"

#include <algorithm>
#include <optional>

#include "namecodec.h"

namespace pelizo::ui {

namespace {

std::optional<QString> storedFormOf(const QString& character) {
    const auto form = storedForm(character.toStdString());
    if (!form) return std::nullopt;
    return QString::fromStdString(*form);
}

// The text in stored forms, as far as the length cut could keep any of it.
struct Filtered {
    QString text;
    int cursor = 0;     // where the given cursor lands in `text`
    QString refused;    // the characters left out because they cannot be stored
    bool past = false;  // characters beyond the longest name were not looked at
};

// A combining mark that cannot be stored alone may still belong to a character that can: か and
// a combining voiced mark, as pasted from a system that keeps text decomposed, are stored as が.
bool composeWithLast(QString& text, const QString& mark) {
    if (text.isEmpty() || text.back().isSurrogate()) return false;
    const QString composed = (text.back() + mark).normalized(QString::NormalizationForm_C);
    if (composed.size() != 1) return false;
    const auto form = storedFormOf(composed);
    if (!form) return false;
    text.back() = form->front();
    return true;
}

Filtered filtered(const QString& input, int cursor) {
    Filtered result;
    // One character more than a name keeps, for a combining mark that follows the last one.
    std::size_t characters = 0;
    int at = 0;
    while (at < input.size() && characters <= nameMaxCharacters) {
        if (at <= cursor) result.cursor = static_cast<int>(result.text.size());
        const bool pair =
            input[at].isHighSurrogate() && at + 1 < input.size() && input[at + 1].isLowSurrogate();
        const QString character = input.mid(at, pair ? 2 : 1);
        at += static_cast<int>(character.size());
        // A lone surrogate has no UTF-8 form: conversion would hand over a stand-in.
        const auto form =
            character.front().isSurrogate() && !pair ? std::nullopt : storedFormOf(character);
        if (form) {
            result.text += *form;
            ++characters;
        } else if (!composeWithLast(result.text, character)) {
            result.refused += character;
        }
    }
    result.past = at < input.size();
    if (cursor >= at) result.cursor = static_cast<int>(result.text.size());
    return result;
}

}  // namespace

QValidator::State NameValidator::validate(QString& input, int& cursor) const {
    const Filtered stored = filtered(input, cursor);
    const QString kept = QString::fromStdString(keptName(stored.text.toStdString()));
    if (kept != input) {
        input = kept;
        cursor = std::min(stored.cursor, static_cast<int>(kept.size()));
    }
    const bool cut = stored.past || kept.size() < stored.text.size();
    if (!stored.refused.isEmpty() || cut) emit leftOut(stored.refused, cut);
    return Acceptable;
}

}  // namespace pelizo::ui
