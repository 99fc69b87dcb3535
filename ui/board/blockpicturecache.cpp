// The pictures of the grid's blocks, drawn once per look and from then on copied.
#include "blockpicturecache.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <atomic>
#include <bit>
#include <initializer_list>

namespace pelizo::ui {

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

// Draws a plain push button on any painter as its own paint event draws it on the widget.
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

class ProbeButton final : public QPushButton {
  public:
    using QPushButton::initStyleOption;
    using QPushButton::QPushButton;
};

}  // namespace

BlockPictureCache::BlockPictureCache() {
    static std::atomic<int> made{0};
    prefix_ = QStringLiteral("pelizo-block-%1|").arg(++made);
}

BlockPictureCache::~BlockPictureCache() {
    for (const QString& key : inserted_) QPixmapCache::remove(key);
}

bool BlockPictureCache::paint(QPainter& painter, const QPushButton& button,
                              const QStyleOptionButton& option, LookKey& look, unsigned marks,
                              const Drawing& draw) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    // A copied picture lands on whole device pixels, while at a scale factor like 1.25 a block
    // may start a quarter pixel into one, and its bevel and number are placed to that fraction.
    // So the picture is drawn a margin of whole logical pixels in, at the same fraction, and
    // copied to the whole device pixel that margin away.
    const int left = marginToWholePixel(toDevice.dx(), ratio);
    const int top = marginToWholePixel(toDevice.dy(), ratio);
    if (!mayCopy(painter, option, left, top)) return false;
    const QString key = pictureKey(button, option, lookKey(button, look), marks, ratio, left, top);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        if (!dueForCopy(key, look.font, button.style())) return false;
        picture = QPixmap(qCeil((left + button.width() + 1) * ratio),
                          qCeil((top + button.height() + 1) * ratio));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.translate(left, top);
        draw(drawing, option);
        drawing.end();
        if (QPixmapCache::insert(key, picture)) inserted_.insert(key);
    }
    painter.drawPixmap(-left, -top, picture);
    return true;
}

// The dots of the focus rectangle follow the window's pixel grid rather than the block's, so a
// copy would shift them: the one block that takes the focus draws in place meanwhile.
bool BlockPictureCache::mayCopy(const QPainter& painter, const QStyleOptionButton& option, int left,
                                int top) const {
    const QTransform toDevice = painter.deviceTransform();
    return !(option.state & QStyle::State_HasFocus) && toDevice.type() <= QTransform::TxScale &&
           toDevice.m22() == toDevice.m11() && left != 0 && top != 0;
}

// Font, style and palette change seldom, and naming them is the slow part of a key: it is
// worked out again only when one of them has changed.
const QString& BlockPictureCache::lookKey(const QPushButton& button, LookKey& look) {
    const QPalette& colours = button.palette();
    if (button.font() == look.font && button.style() == look.style &&
        colours.cacheKey() == look.palette) {
        return look.text;
    }
    look.font = button.font();
    look.style = button.style();
    look.palette = colours.cacheKey();
    look.text = prefix_ + QStringLiteral("%1|%2|%3")
                              .arg(look.font.key())
                              .arg(styleName(look.style))
                              .arg(paletteNumber(colours));
    return look.text;
}

QString BlockPictureCache::pictureKey(const QPushButton& button, const QStyleOptionButton& option,
                                      const QString& lookText, unsigned marks, qreal ratio,
                                      int left, int top) const {
    QString key = lookText;
    for (const quint64 part :
         {quint64(option.state), quint64(option.features), quint64(marks),
          quint64(option.palette.currentColorGroup()), quint64(button.width()),
          quint64(button.height()), std::bit_cast<quint64>(ratio), quint64(left), quint64(top)}) {
        key += QLatin1Char('|') + QString::number(part, 16);
    }
    key += QLatin1Char('|') + option.text;
    return key;
}

// A look is copied from its third showing on: the window's first picture shows some looks twice
// (the numbers before a game repeat), and start-up should not wait for copies that may never be
// used again.
bool BlockPictureCache::dueForCopy(const QString& key, const QFont& font, QStyle* style) {
    if (showings_.size() >= 4096) showings_.clear();
    if (++showings_[key] < 3 || !copiesMatch(font, style)) return false;
    showings_.remove(key);
    return true;
}

// Each block has a palette of its own, all with the same colours: the picture key names a
// palette by its place among the different palettes seen, palettes that are equal in every
// brush sharing one.
int BlockPictureCache::paletteNumber(const QPalette& palette) {
    if (const auto found = paletteByKey_.constFind(palette.cacheKey());
        found != paletteByKey_.cend()) {
        return *found;
    }
    qsizetype number = palettes_.indexOf(palette);
    if (number < 0) {
        number = palettes_.size();
        palettes_.append(palette);
    }
    paletteByKey_.insert(palette.cacheKey(), int(number));
    return int(number);
}

// Qt smooths text on a widget with the desktop's subpixel (LCD) setting where there is one, but
// in gray on a picture, and then no copy would match. A hidden button in the same font and
// style, drawn both ways, tells once per font and style whether copies match.
bool BlockPictureCache::copiesMatch(const QFont& font, QStyle* style) {
    const QString key = font.key() + QLatin1Char('|') + styleName(style);
    if (const auto found = copiesMatchByFont_.constFind(key); found != copiesMatchByFont_.cend()) {
        return *found;
    }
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
    copiesMatchByFont_.insert(key, match);
    return match;
}

}  // namespace pelizo::ui
