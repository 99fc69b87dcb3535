// The desktop themes the windows are tried under, colour by colour: a light one, a dark one as Qt
// takes it from GTK's Adwaita dark, and high contrast in white on black and black on white.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelizo::ui::testing {

// Builds four fixed palettes from plain lists of colours and measures colour contrast by WCAG.
// Each theme function fills a ThemeColours, paletteOf turns it into a QPalette, and allThemes
// gathers the named results for a test to loop over. sceneTheme instead picks one palette by an
// environment variable. Nothing is kept between calls, so a caller may change the palette it gets
// without touching another's.
struct Theme {
    QString name;
    QPalette palette;
};

// Each theme names all ten colours, since a member left out would be an invalid QColor. Designated
// initializers must follow the order of declaration, so moving a member here means moving it in
// the four themes too.
struct ThemeColours {
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
    QColor toolTipBase, toolTipText;
};

inline QPalette paletteOf(const ThemeColours& c) {
    // This constructor derives the roles not set below, such as the light and dark shades for
    // edges, from the button and window colours.
    QPalette p(c.button, c.window);
    // Given no colour group, setColor writes the active, inactive and disabled groups alike:
    // disabled text looks the same as enabled text.
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.base);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::ToolTipBase, c.toolTipBase);
    p.setColor(QPalette::ToolTipText, c.toolTipText);
    p.setColor(QPalette::BrightText, c.text);
    return p;
}

// Window and button share one colour here and in the other three themes, so the palette alone does
// not set a button's face apart from the window.
inline Theme lightTheme() {
    return {QStringLiteral("light"), paletteOf({.window = QColor(239, 239, 239),
                                                .windowText = Qt::black,
                                                .base = Qt::white,
                                                .text = Qt::black,
                                                .button = QColor(239, 239, 239),
                                                .buttonText = Qt::black,
                                                .highlight = QColor(48, 140, 198),
                                                .highlightedText = Qt::white,
                                                .toolTipBase = QColor(255, 255, 220),
                                                .toolTipText = Qt::black})};
}

inline Theme darkTheme() {
    return {QStringLiteral("dark"), paletteOf({.window = QColor(53, 53, 53),
                                               .windowText = QColor(238, 238, 236),
                                               .base = QColor(45, 45, 45),
                                               .text = QColor(238, 238, 236),
                                               .button = QColor(53, 53, 53),
                                               .buttonText = QColor(238, 238, 236),
                                               .highlight = QColor(21, 83, 158),
                                               .highlightedText = Qt::white,
                                               .toolTipBase = QColor(28, 28, 28),
                                               .toolTipText = QColor(238, 238, 236)})};
}

// The highlight is bright here, so its text is black; the other three themes put white text on
// theirs.
inline Theme highContrastBlackTheme() {
    return {QStringLiteral("high contrast, white on black"),
            paletteOf({.window = Qt::black,
                       .windowText = Qt::white,
                       .base = Qt::black,
                       .text = Qt::white,
                       .button = Qt::black,
                       .buttonText = Qt::white,
                       .highlight = QColor(26, 235, 255),
                       .highlightedText = Qt::black,
                       .toolTipBase = Qt::black,
                       .toolTipText = Qt::white})};
}

inline Theme highContrastWhiteTheme() {
    return {QStringLiteral("high contrast, black on white"),
            paletteOf({.window = Qt::white,
                       .windowText = Qt::black,
                       .base = Qt::white,
                       .text = Qt::black,
                       .button = Qt::white,
                       .buttonText = Qt::black,
                       .highlight = QColor(55, 0, 110),
                       .highlightedText = Qt::white,
                       .toolTipBase = Qt::white,
                       .toolTipText = Qt::black})};
}

inline QList<Theme> allThemes() {
    return {lightTheme(), darkTheme(), highContrastBlackTheme(), highContrastWhiteTheme()};
}

// The palette a scene for the screenshots is drawn in: PELIZO_SCENE_THEME=dark or
// high-contrast, else the platform's own (none).
inline std::optional<QPalette> sceneTheme() {
    // An unset variable reads as an empty array, which matches neither name and so gives no
    // palette. The comparison is exact, case included.
    const QByteArray name = qgetenv("PELIZO_SCENE_THEME");
    if (name == "dark") return darkTheme().palette;
    if (name == "high-contrast") return highContrastBlackTheme().palette;
    return std::nullopt;
}

// The relative luminance and contrast ratio of the web's accessibility guidelines (WCAG 2),
// written out here so that the tests do not measure with the program's own ruler.
inline double wcagLuminance(QRgb rgb) {
    // Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. Values up to 10 take the
    // straight part (10 / 255 = 0.0392), 11 and above the power curve.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Alpha is ignored.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

inline double wcagContrast(QRgb a, QRgb b) {
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours give 1.
    const double la = wcagLuminance(a), lb = wcagLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace pelizo::ui::testing
