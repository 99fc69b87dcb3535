// The pictures of the grid's blocks, drawn once per look and from then on copied.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QSet>
#include <QString>
#include <functional>

class QPainter;
class QPushButton;
class QStyle;
class QStyleOptionButton;

namespace pelizo::ui {

// Redrawing the grid's 120 bevels and numbers from scratch is most of what a move or a new game
// costs, yet the blocks only ever show a few hundred different pictures. One cache serves all the
// blocks of a window: each look is drawn once more into a copy and from then on copied. The key of
// a copy holds everything the picture depends on.
//
// Why a cache, measured by scripts/bench.sh (Xvfb, 2000 samples a run, three runs each way):
// the classic bevel takes about 8 µs a block to draw and its number about 7 µs, a copy under
// 1 µs. Without copies a new 上級 board took 4.5 to 5.0 ms at the median and 5.9 to 7.6 ms at
// the 99th percentile, slower than the reference window's re-caption of 120 plain buttons in
// the same runs (4.0 to 4.4 and 5.0 to 6.6 ms), whose platform style copies its own bevels;
// with them 1.8 to 2.7 and 3.1 to 4.1 ms, against 4.0 to 4.5 and 5.2 to 6.3 ms. A move took
// 1.8 to 2.3 ms at the 99th percentile without them, 1.2 to 1.7 ms with them. Copies of the
// bevel alone, the number drawn each time, came out no faster than none.
//
// What it rests on is what Qt documents: QPixmapCache, the application-wide cache of pictures
// by key, with its own limit of memory; QPainter::deviceTransform() for where and at what scale
// a block lands on the device; QPalette::cacheKey(), which changes with the palette, and
// QPalette's and QFont's comparisons; QWidget::grab() for how a widget draws itself. Where a copy
// could differ from the block drawn in place it is not used: the picture of a hidden probe
// button drawn both ways decides once per font and style (text smoothed in LCD colours on a
// widget comes out gray on a picture), and the block with the keyboard focus draws in place.
class BlockPictureCache final {
  public:
    // The part of a block's picture key that follows its font, style and palette, with what it
    // was worked out from. Each block keeps its own: these change seldom, and naming them is the
    // slow part of a key.
    struct LookKey {
        QString text;
        QFont font;
        const QStyle* style = nullptr;
        qint64 palette = 0;
    };

    BlockPictureCache();
    ~BlockPictureCache();
    BlockPictureCache(const BlockPictureCache&) = delete;
    BlockPictureCache& operator=(const BlockPictureCache&) = delete;

    // How the button draws itself with `option` on a painter set up as for its own paint
    // event, on the button or on a picture.
    using Drawing = std::function<void(QPainter&, const QStyleOptionButton& option)>;

    // Paints `button`, as `option` describes it, with `painter` (open on the button) from a copy,
    // drawn by `draw` where there is none yet. `marks` are what the button shows beyond its
    // option, font and palette, each a look of its own. False when the button must draw itself
    // in place, once the painter has gone.
    bool paint(QPainter& painter, const QPushButton& button, const QStyleOptionButton& option,
               LookKey& look, unsigned marks, const Drawing& draw);

  private:
    bool mayCopy(const QPainter& painter, const QStyleOptionButton& option, int left,
                 int top) const;
    const QString& lookKey(const QPushButton& button, LookKey& look);
    QString pictureKey(const QPushButton& button, const QStyleOptionButton& option,
                       const QString& lookText, unsigned marks, qreal ratio, int left,
                       int top) const;
    bool dueForCopy(const QString& key, const QFont& font, QStyle* style);
    int paletteNumber(const QPalette& palette);
    bool copiesMatch(const QFont& font, QStyle* style);

    // Names this cache's copies apart from another window's, whose palettes are numbered anew.
    QString prefix_;
    QSet<QString> inserted_;
    QHash<qint64, int> paletteByKey_;
    QList<QPalette> palettes_;
    QHash<QString, bool> copiesMatchByFont_;
    QHash<QString, int> showings_;
};

}  // namespace pelizo::ui
