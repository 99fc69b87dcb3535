// The main window fitted to its screen and placed on it: at once with the usual frame, and once
// more when the window manager's own frame is known and differs.
#pragma once

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "designscale.h"

class QMainWindow;
class QWidget;

namespace pelizo::ui {

class FrameSource;

// What the fit needs of the main window's design, all unscaled, in logical pixels.
struct MainWindowDesign {
    QSize client;       // the area below the menu bar, of fixed size
    QFont menuFont;     // the font of the menu bar and its menus wherever the design shrinks
    QSize widestOwned;  // the widest window the main window owns, frame left out
};

// Where the design fits the screen (the available area less the frame) nothing shrinks. On a
// screen too small for it the whole design shrinks by one factor, as far as its smallest texts
// stay legible; where even that does not fit, the area below the menu bar scrolls, so that
// every block and button can still be reached. A window that shrank or scrolls is placed, frame
// and all, where a window manager might push a window that fills the screen past its edge; one
// that fits but would leave no room beside it for an owned window where the window manager is
// likely to put it (the middle) moves to the side that leaves that room.
//
// The frame is not known before the window manager has the window. The fit does not wait for
// it: it fits with the frame known then (the usual one on X11), and the first reasonable frame
// `frames` reports afterwards, where it differs, fits and places the window once more.
class MainWindowFit final : public QObject {
    Q_OBJECT
  public:
    // The window's central widget is the client area of the design's size with its controls
    // in place; the fit takes `frames` over.
    MainWindowFit(QMainWindow& window, const MainWindowDesign& design, FrameSource* frames);

    // Sizes the window for the design, then fits it to the screen as above.
    void fit();

    const DesignScale& scale() const { return scale_; }
    // The frame the window was last fitted to.
    const QMargins& frame() const { return frame_; }

  signals:
    // After the design took another factor: what the window scales itself (fonts of states
    // the rules set later, other windows) follows it.
    void scaleChanged(const DesignScale& scale);

  private:
    void frameReported(const QMargins& frame);
    void fitTo(const QMargins& frame);
    // The outer size, frame left out, with the whole design at `scale`; sets the menu bar's font.
    QSize sizeAt(const DesignScale& scale);
    void apply(const DesignScale& scale);
    void scaleFonts(const DesignScale& scale);
    void fixWindowSize();
    void place(const QRect& available, const QMargins& frame, bool fitsAsDesigned);

    QMainWindow& window_;
    MainWindowDesign design_;
    QPointer<QWidget> client_;
    FrameSource* frames_;
    // Every control of the client area where the design puts it.
    QHash<QWidget*, QRect> designPlaces_;
    DesignScale scale_;
    QMargins frame_;
    bool settled_ = false;
};

}  // namespace pelizo::ui
