// The pictures of the grid's blocks, drawn once per look and from then on copied.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QSet>
#include <QString>

class QPainter;
class QPushButton;
class QStyle;
class QStyleOptionButton;

namespace pelizo::ui {

// Redrawing the grid's 120 bevels and numbers from scratch is most of what a move or a new game
// costs, yet the blocks only ever show a few hundred different pictures. One cache serves all the
// blocks of a window: each look is drawn once more into a copy and from then on copied. The key of
// a copy holds everything the picture depends on.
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

    // Paints `button`, as `option` describes it, with `painter` (open on the button) from a copy.
    // False when the button must draw itself in place, once the painter has gone.
    bool paint(QPainter& painter, const QPushButton& button, const QStyleOptionButton& option,
               LookKey& look);

  private:
    bool mayCopy(const QPainter& painter, const QStyleOptionButton& option, int left,
                 int top) const;
    const QString& lookKey(const QPushButton& button, LookKey& look);
    QString pictureKey(const QPushButton& button, const QStyleOptionButton& option,
                       const QString& lookText, qreal ratio, int left, int top) const;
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
