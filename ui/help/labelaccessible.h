// What a screen reader learns of a text of the help window: a label whose text it can read.
#pragma once

#include <QAccessibleWidget>

class QLabel;
class QObject;
class QString;

namespace pelizo::ui {

// Qt's own interface of a label offers its text only as a name, which a screen reader reads
// whole or not at all; with a text interface it reads the help line by line, by word or all
// at once. Its name and its text are the label's text, unless the window names the label
// otherwise, as it does to give the words a reader is to say.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit LabelAccessible(QLabel* label);

    // Lets the labels of windows marked by readLabelsAsText answer through this interface.
    static void install();
    // Marks the labels of `window`, made before or after, as texts to read: the help window's
    // are, while the records window names its labels for what they mean, which is not what
    // they show. Marked before its labels are made, as a reader may ask for them at once.
    static void readLabelsAsText(QWidget& window);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    const QLabel& label() const;
    QString spoken() const;
};

}  // namespace pelizo::ui
