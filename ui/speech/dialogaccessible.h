// What a screen reader learns of the records and the help window: a dialog, whose children
// leave out the labels that another label already says.
#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;
class QWidget;

namespace pelizo::ui {

// Both windows are plain widgets with the dialog flag, which Qt's own interface reads as a
// "filler"; a screen reader reads the contents of a dialog as it opens, and of nothing else.
// A row of the ranking list is said by its place label as one line: the name and the time
// label of the row would say it a second time, so they are not among the children.
class DialogAccessible final : public QAccessibleWidget {
  public:
    explicit DialogAccessible(QWidget* window);

    // Lets the records and the help window answer through this interface.
    static void install();
    // Leaves `label` out of its window's children: another label says what it shows.
    static void speakWithAnother(QWidget& label);
    static bool spokenWithAnother(const QObject& object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    QList<QAccessibleInterface*> shownChildren() const;
};

}  // namespace pelizo::ui
