// The one style of the application: the platform's look, with every push button in the program's
// classic bevel and no icons on the buttons of message boxes.
#pragma once

#include <QProxyStyle>

#include "buttonstyle.h"

namespace pelizo::ui {

// Installed once for the whole application (QApplication::setStyle), so that a button made
// anywhere, a message box's OK and キャンセル included, looks like every other without being
// told. Every question a push button asks of its style, about itself, goes to the button style;
// everything else (menus, labels, the name entry, scroll bars) is the platform style's.
//
// It rests on what Qt documents: a QProxyStyle passes on to its base style what it does not
// override; every drawing and metric function of QStyle is handed "the QWidget that the drawing
// is performed on" (Qt's "How a Style Draws a Widget"); and QDialogButtonBox, which lays out the
// buttons of QMessageBox, gives its standard buttons icons only where the style's
// SH_DialogButtonBox_ButtonsHaveIcons says so.
class ApplicationStyle final : public QProxyStyle {
    Q_OBJECT
  public:
    // Over the platform style, the one QApplication would choose.
    ApplicationStyle();

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& position, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option,
                      const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option,
                           const QWidget* widget) const override;

  private:
    // The style that answers for `widget`: the button style for a push button.
    const QStyle& styleFor(const QWidget* widget) const;
    QStyle& styleFor(QWidget* widget);

    ButtonStyle buttons_;
};

}  // namespace pelizo::ui
