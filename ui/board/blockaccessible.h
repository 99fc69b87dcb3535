// What a screen reader learns of a block: where it stands, its number, chosen and hinted.
#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;

namespace pelizo::ui {

class BlockButton;

// A block reads as a button named by its place and number ("3列目 5段目 -7"), selected while it
// is the first of the pair being chosen, with a description that says so and whether サーチ
// underlined it. Worked out whenever asked, so it follows the caption and the look as they
// change; the push button's own interface would only read the caption.
class BlockAccessible final : public QAccessibleWidget {
  public:
    explicit BlockAccessible(BlockButton* block);

    // Lets every block of the program answer through this interface.
    static void install();

    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    const BlockButton& block() const;
};

}  // namespace pelizo::ui
