// Loaded into a program by the start-up benchmark (LD_PRELOAD): ends the program as soon as its
// window Form1 has painted its first frame, so that the whole process can be timed from outside.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstPaintExit : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            watched->objectName() == QLatin1String("Form1")) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the paint event's children are drawn and the frame flushed to the server
            // before the event loop gets to it.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs inside the constructor of the program's QApplication.
void watchForFirstPaint() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintExit(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
