// The look of the program's push buttons: the classic raised bevel, lit under the pointer.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>
#include <QRgb>
#include <QSize>
#include <array>

class QStyleOptionButton;

namespace pelizo::ui {

// The classic bevel fills the whole rectangle of a button, so the blocks meet edge to edge at
// every scale factor; the platform style leaves a margin that shows the green between them.
// Under the pointer a button's face takes a light tint of the selection colour, as desktop
// buttons answer the pointer; bevel, caption and font stay as they are. The blocks of the grid
// draw the marks of the chosen block and of the hinted pair on it themselves.
// It keeps no picture per palette: the platform style keeps a picture of each button per
// palette, and since every opening of the records window brings palettes of its own, those
// pictures piled up by kilobytes per opening until its cache was full. The one picture it keeps
// is the plain bevel's, by size and colours (drawBevelCopy).
// The application's style hands it every push button (ApplicationStyle).
//
// A button whose property wideCaptionProperty is true may draw its caption across the whole
// button, over the bevel, where the caption is wider than the room inside it.
inline constexpr char wideCaptionProperty[] = "wideCaption";

class ButtonStyle final : public QProxyStyle {
    Q_OBJECT
  public:
    ButtonStyle();

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    // A plain bevel's copy is named by its size and its colours: the four lines' and the fill's.
    struct BevelKey {
        QSize size;
        std::array<QRgb, 5> colours;
        bool operator==(const BevelKey& other) const;
    };

  private:
    static constexpr qsizetype maxBevels = 256;
    bool drawBevelCopy(const QStyleOptionButton& button, QPainter* painter,
                       const QWidget* widget) const;
    void drawWideLabel(const QStyleOptionButton& button, QPainter* painter,
                       const QWidget* widget) const;

    mutable QHash<BevelKey, QPixmap> bevels_;
};

size_t qHash(const ButtonStyle::BevelKey& key, size_t seed = 0);

}  // namespace pelizo::ui
