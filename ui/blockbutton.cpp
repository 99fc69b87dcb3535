// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#include "blockbutton.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <bit>
#include <initializer_list>

namespace pelizo::ui {

namespace {

bool pictureCacheEnabled = true;

bool isActivationKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

}  // namespace

BlockButton::BlockButton(int index, QWidget* parent) : QPushButton(parent), index_(index) {
    setObjectName(QStringLiteral("suu_%1").arg(index));
    // The right button must reach mousePressEvent instead of asking the parent for a menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoDefault(false);
}

void BlockButton::setPictureCacheEnabled(bool enabled) { pictureCacheEnabled = enabled; }

namespace {

// A margin of whole logical pixels, from 1 up, that moves `position` (device pixels, `ratio`
// of them to a logical one) onto a whole device pixel; 0 if none does.
int marginToWholePixel(qreal position, qreal ratio) {
    for (int margin = 1; margin <= 8; ++margin) {
        const qreal moved = position - margin * ratio;
        if (qAbs(moved - qRound(moved)) < 1e-9) return margin;
    }
    return 0;
}

// Draws a button on any painter as the button's own paint event draws it on the widget.
void drawButton(QPainter& painter, const QPushButton& button, const QStyleOptionButton& option) {
    painter.setPen(QPen(button.palette().brush(button.foregroundRole()), 1));
    painter.setBackground(button.palette().brush(button.backgroundRole()));
    painter.setFont(button.font());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
}

// A style by its address and its kind, so that a style created where a deleted one was is not
// taken for it unless it draws alike.
QString styleName(const QStyle* style) {
    return QString::number(quintptr(style), 16) + QLatin1Char(':') +
           QLatin1String(style->metaObject()->className());
}

// Each block has a palette of its own, all with the same colours: the picture key names a
// palette by a number that is the same for palettes alike in every brush. 0: a brush other than
// a plain colour or none, whose pattern or gradient the key cannot tell apart.
int paletteNumber(const QPalette& palette) {
    static QHash<qint64, int> byKey;
    static QHash<QByteArray, int> byBrushes;
    if (const auto found = byKey.constFind(palette.cacheKey()); found != byKey.cend()) {
        return *found;
    }
    QByteArray brushes;
    bool plain = true;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush =
                palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            plain = plain && (brush.style() == Qt::SolidPattern || brush.style() == Qt::NoBrush);
            const QRgba64 colour = brush.color().rgba64();
            brushes.append(char(brush.style()));
            brushes.append(reinterpret_cast<const char*>(&colour), sizeof colour);
        }
    }
    int number = 0;
    if (plain) {
        number = byBrushes.value(brushes, int(byBrushes.size()) + 1);
        byBrushes.insert(brushes, number);
    }
    byKey.insert(palette.cacheKey(), number);
    return number;
}

class ProbeButton final : public QPushButton {
  public:
    using QPushButton::initStyleOption;
    using QPushButton::QPushButton;
};

// Qt smooths text on a widget with the desktop's subpixel (LCD) setting where there is one, but
// always in gray on a picture, and then no copy would match. A hidden button in the same font and
// style, drawn both ways, tells once per font and style whether copies match.
bool copiesMatch(const QFont& font, QStyle* style) {
    static QHash<QString, bool> known;
    const QString key = font.key() + QLatin1Char('|') + styleName(style);
    if (const auto found = known.constFind(key); found != known.cend()) return *found;
    ProbeButton probe(QStringLiteral("-0123456789"));
    probe.setStyle(style);
    probe.setFont(font);
    probe.resize(probe.sizeHint());
    const QImage onWidget = probe.grab().toImage();
    QPixmap picture(onWidget.size());
    picture.setDevicePixelRatio(onWidget.devicePixelRatio());
    picture.fill(probe.palette().color(QPalette::Window));
    QStyleOptionButton option;
    probe.initStyleOption(&option);
    QPainter drawing(&picture);
    drawButton(drawing, probe, option);
    drawing.end();
    const bool match = picture.toImage().convertToFormat(onWidget.format()) == onWidget;
    known.insert(key, match);
    return match;
}

}  // namespace

// Font, style and palette change seldom, and naming them is the slow part of a key: it is
// worked out again only when one of them has changed.
const QString& BlockButton::lookKey() {
    const QPalette& colours = palette();
    if (font() == lookFont_ && style() == lookStyle_ && colours.cacheKey() == lookPalette_) {
        return lookKey_;
    }
    lookFont_ = font();
    lookStyle_ = style();
    lookPalette_ = colours.cacheKey();
    const int number = paletteNumber(colours);
    lookKey_.clear();
    if (number != 0) {
        lookKey_ = QStringLiteral("pelizo-block|%1|%2|%3")
                       .arg(lookFont_.key())
                       .arg(styleName(lookStyle_))
                       .arg(number);
    }
    return lookKey_;
}

// Redrawing the grid's 120 bevels and numbers from scratch is most of what a move or a new game
// costs, yet the blocks only ever show a few hundred different pictures: each is drawn once more
// into a copy and from then on copied. The key holds everything the picture depends on.
void BlockButton::paintEvent(QPaintEvent* event) {
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    const auto drawInPlace = [&] {
        painter.end();
        QPushButton::paintEvent(event);
    };
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    // A copied picture lands on whole device pixels, while at a scale factor like 1.25 a block
    // may start a quarter pixel into one, and its bevel and number are placed to that fraction.
    // So the picture is drawn a margin of whole logical pixels in, at the same fraction, and
    // copied to the whole device pixel that margin away.
    const int left = marginToWholePixel(toDevice.dx(), ratio);
    const int top = marginToWholePixel(toDevice.dy(), ratio);
    // The dots of the focus rectangle follow the window's pixel grid rather than the block's,
    // so a copy would shift them: the one block that takes the focus draws in place meanwhile.
    if (!pictureCacheEnabled || (option.state & QStyle::State_HasFocus) ||
        toDevice.type() > QTransform::TxScale || toDevice.m22() != ratio || left == 0 || top == 0 ||
        lookKey().isEmpty()) {
        drawInPlace();
        return;
    }
    QString key = lookKey_;
    for (const quint64 part :
         {quint64(option.state), quint64(option.features),
          quint64(option.palette.currentColorGroup()), quint64(width()), quint64(height()),
          std::bit_cast<quint64>(ratio), quint64(left), quint64(top)}) {
        key += QLatin1Char('|') + QString::number(part, 16);
    }
    key += QLatin1Char('|') + option.text;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // A look is copied from its third showing on: the window's first picture shows some
        // looks twice (the numbers before a game repeat), and start-up should not wait for
        // copies that may never be used again.
        static QHash<QString, int> showings;
        if (showings.size() >= 4096) showings.clear();
        if (++showings[key] < 3 || !copiesMatch(lookFont_, style())) {
            drawInPlace();
            return;
        }
        showings.remove(key);
        picture = QPixmap(qCeil((left + width() + 1) * ratio), qCeil((top + height() + 1) * ratio));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.translate(left, top);
        drawButton(drawing, *this, option);
        drawing.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(-left, -top, picture);
}

void BlockButton::handlePress(QMouseEvent* event) {
    // The base class is left out on purpose: it would track the press for a click on release,
    // and a modal box opened by this press would leave the button drawn as held down.
    event->accept();
    if (isHidden()) return;
    emit blockPressed(index_);
}

void BlockButton::mousePressEvent(QMouseEvent* event) { handlePress(event); }

// The second press of a quick double press arrives as a double-click; it is a press all the same.
void BlockButton::mouseDoubleClickEvent(QMouseEvent* event) { handlePress(event); }

void BlockButton::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void BlockButton::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void BlockButton::keyReleaseEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

}  // namespace pelizo::ui
