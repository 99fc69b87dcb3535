// Names of the cases of a parameterised test, as GoogleTest and CTest list them: short words
// instead of a byte dump of the case.
#pragma once

#include <string>

namespace pelizo::testing {

// For cases that carry their own name.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// A number as part of a test name, which holds letters, digits and '_' only: -0.5 -> "minus0_5".
inline std::string numberName(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    for (char& c : text) {
        if (c == '.') c = '_';
    }
    return text.front() == '-' ? "minus" + text.substr(1) : text;
}

}  // namespace pelizo::testing
