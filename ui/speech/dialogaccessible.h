// What a screen reader learns of a dialog of the program: its controls, less those that another
// one already says.
#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;
class QWidget;

namespace pelizo::ui {

// Qt reads a dialog's children as they are; a screen reader reads the contents of a dialog as it
// opens, and flat review lists every child. A row of the ranking list is said by its place label
// as one line: the name and the time label of the row would say it a second time, and a
// separator line says nothing, so they are not among the children.
class DialogAccessible final : public QAccessibleWidget {
  public:
    explicit DialogAccessible(QWidget* dialog);

    // Lets the program's dialogs answer through this interface; message boxes keep Qt's own.
    static void install();
    // Leaves `control` out of its dialog's children: another one says what it shows, or it
    // shows nothing to say.
    static void speakWithAnother(QWidget& control);
    static bool spokenWithAnother(const QObject& object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    QList<QAccessibleInterface*> shownChildren() const;
};

}  // namespace pelizo::ui
