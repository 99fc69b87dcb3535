// The one look of the program's push buttons: the classic raised bevel, lit under the pointer.
#pragma once

#include <QProxyStyle>

class QAbstractButton;

namespace pelizo::ui {

// The classic bevel fills the whole rectangle of a button, so the blocks meet edge to edge at
// every scale factor; the platform style leaves a margin that shows the green between them.
// Under the pointer a button's face takes a light tint of the selection colour, as desktop
// buttons answer the pointer; bevel, caption and font stay as they are.
// It draws every button afresh and caches no pictures: the platform style keeps a picture of
// each button per palette, and since every opening of the records window brings palettes of
// its own, those pictures piled up by kilobytes per opening until its cache was full.
class ButtonStyle final : public QProxyStyle {
    Q_OBJECT
  public:
    ButtonStyle();

    // The face of a button under the pointer, for a face of `face` and a selection colour of
    // `highlight`.
    static QColor hoverFace(const QColor& face, const QColor& highlight);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Every push button of the program, blocks, window buttons and message box buttons alike, is
// of this one family: one style, made on first use and owned by the application, and no icons.
ButtonStyle& programButtonStyle();
void useProgramButtonStyle(QAbstractButton& button);

}  // namespace pelizo::ui
