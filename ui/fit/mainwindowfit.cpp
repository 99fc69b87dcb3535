// The main window fitted to its screen and placed on it: at once with the usual frame, and once
// more when the window manager's own frame is known and differs.
#include "mainwindowfit.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>

#include "designfit.h"
#include "framesource.h"
#include "screenfit.h"
#include "windowframe.h"
#include "windowplacement.h"

namespace pelizo::ui {

namespace {

// The design's point sizes are whole hundredths of a point: a size scaled and scaled back is
// rounded to them, so that a block's chosen size is the same number whichever way it came.
double designPoints(double scaledPoints, const DesignScale& scale) {
    return std::round(scaledPoints / scale.factor() * 100.0) / 100.0;
}

void rescaleFont(QWidget& widget, const DesignScale& from, const DesignScale& to) {
    if (!widget.testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget.font();
    if (font.pointSizeF() <= 0) return;
    font.setPointSizeF(to.points(designPoints(font.pointSizeF(), from)));
    widget.setFont(font);
}

}  // namespace

MainWindowFit::MainWindowFit(QMainWindow& window, const MainWindowDesign& design,
                             FrameSource* frames)
    : QObject(&window),
      window_(window),
      design_(design),
      client_(window.centralWidget()),
      frames_(frames) {
    for (QObject* child : client_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isWindow()) designPlaces_.insert(control, control->geometry());
    }
    if (frames_) {
        frames_->setParent(this);
        connect(frames_, &FrameSource::frameReported, this, &MainWindowFit::frameReported);
    }
}

void MainWindowFit::fit() {
    fixWindowSize();
    fitTo(expectedFrame(window_));
}

// Only the first frame within reason counts: one that follows is the window manager's answer
// to a move or a change of its theme, which the player sees and the program need not chase.
void MainWindowFit::frameReported(const QMargins& frame) {
    if (settled_ || !frameWithinReason(frame, window_.screen()->geometry().size())) return;
    settled_ = true;
    disconnect(frames_, nullptr, this, nullptr);
    if (frame != frame_) fitTo(frame);
}

void MainWindowFit::fitTo(const QMargins& frame) {
    frame_ = frame;
    const QScreen& screen = *window_.screen();
    const QRect available = screen.availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    stopScrolling(window_);
    const double devicePixelsPerPoint =
        screen.logicalDotsPerInchY() / 72.0 * screen.devicePixelRatio();
    const std::optional<DesignScale> fitted = fitDesign(
        room, devicePixelsPerPoint, [this](int step) { return sizeAt(DesignScale(step)); });
    apply(fitted.value_or(DesignScale()));
    if (!fitted) scrollWhenTooLarge(window_, room);
    place(available, frame, fitted && fitted->isDesign());
}

QSize MainWindowFit::sizeAt(const DesignScale& scale) {
    window_.menuBar()->setFont(scale.isDesign() ? QFont() : scale.font(design_.menuFont));
    const QSize client = scale.size(design_.client);
    return {client.width(), client.height() + menuBarHeight(*window_.menuBar(), client.width())};
}

// Every control from its place in the design, so that a second fit does not scale the first
// one's result again; controls already at the factor are left alone.
void MainWindowFit::apply(const DesignScale& scale) {
    const DesignScale before = scale_;
    if (scale.step() != before.step()) {
        for (auto place = designPlaces_.cbegin(); place != designPlaces_.cend(); ++place) {
            place.key()->setGeometry(scale.rect(place.value()));
            rescaleFont(*place.key(), before, scale);
        }
        rescaleFont(*client_, before, scale);
        client_->setFixedSize(scale.size(design_.client));
        scale_ = scale;
    }
    scaleFonts(scale);  // the menu bar's, which measuring the steps changed
    fixWindowSize();
    if (scale.step() != before.step()) emit scaleChanged(scale);
}

// The menu bar and its menus in the one factor; at the design, the fonts they had.
void MainWindowFit::scaleFonts(const DesignScale& scale) {
    const QFont menuFont = scale.isDesign() ? QFont() : scale.font(design_.menuFont);
    window_.menuBar()->setFont(menuFont);
    for (QMenu* menu : window_.menuBar()->findChildren<QMenu*>()) {
        if (!scale.isDesign() || menu->testAttribute(Qt::WA_SetFont)) menu->setFont(menuFont);
    }
}

// The client area keeps its size whatever the menu bar needs: the window is sized from the bar
// the style actually draws, not from a guessed frame, and cannot be resized.
void MainWindowFit::fixWindowSize() {
    const QSize client = client_->minimumSize();
    window_.setFixedSize(client.width(),
                         client.height() + menuBarHeight(*window_.menuBar(), client.width()));
}

void MainWindowFit::place(const QRect& available, const QMargins& frame, bool fitsAsDesigned) {
    const QSize outer = window_.size().grownBy(frame);
    const int ownedWidth = scale_.size(design_.widestOwned).grownBy(frame).width();
    const std::optional<QPoint> corner =
        mainWindowCorner(available, outer, ownedWidth, fitsAsDesigned);
    if (!corner) return;
    window_.setGeometry(QRect(*corner + QPoint(frame.left(), frame.top()), window_.size()));
}

}  // namespace pelizo::ui
