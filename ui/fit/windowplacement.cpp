// Where a window that belongs to the main window opens on the screen: the rule, and the placing
// of a real window by it.
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "screenfit.h"
#include "windowframe.h"

namespace pelizo::ui {

namespace {

// The start of a stretch of `length` inside [areaStart, areaStart + areaLength) nearest to
// `wanted`; the area's start where the stretch is longer than the area.
int fitStart(int wanted, int areaStart, int areaLength, int length) {
    const int lastStart = areaStart + areaLength - length;
    if (lastStart < areaStart) return areaStart;
    return std::clamp(wanted, areaStart, lastStart);
}

long long coveredArea(const QRect& window, const QList<QRect>& keepClear) {
    long long covered = 0;
    for (const QRect& control : keepClear) {
        const QRect common = window & control;
        if (!common.isEmpty()) covered += static_cast<long long>(common.width()) * common.height();
    }
    return covered;
}

// The covered area changes its slope only where an edge of the window meets an edge of a
// control, so its least value lies at such a start or at an end of the area: these starts,
// pulled inside the area, are the only ones worth trying along one axis.
QList<int> startsToTry(int preferred, int areaStart, int areaLength, int length,
                       const QList<QPair<int, int>>& controlSpans) {
    QList<int> starts{preferred, areaStart, areaStart + areaLength - length};
    for (const auto& [first, end] : controlSpans) {
        starts << first - length << first << end - length << end;
    }
    for (int& start : starts) start = fitStart(start, areaStart, areaLength, length);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

QPoint leastCovering(const QRect& available, QPoint preferred, QSize window,
                     const QList<QRect>& keepClear) {
    QList<QPair<int, int>> columns, rows;
    for (const QRect& control : keepClear) {
        columns.append({control.left(), control.right() + 1});
        rows.append({control.top(), control.bottom() + 1});
    }
    const QList<int> xs =
        startsToTry(preferred.x(), available.left(), available.width(), window.width(), columns);
    const QList<int> ys =
        startsToTry(preferred.y(), available.top(), available.height(), window.height(), rows);
    QPoint best = preferred;
    long long bestCovered = coveredArea(QRect(preferred, window), keepClear);
    int bestDistance = 0;
    for (int x : xs) {
        for (int y : ys) {
            const QPoint spot(x, y);
            const long long covered = coveredArea(QRect(spot, window), keepClear);
            const int distance = (spot - preferred).manhattanLength();
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = spot;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The frame around a window that is on screen, as the window system last reported it.
QMargins frameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The owner's other windows on screen, frames included.
QList<QRect> openWindowsOf(const QWidget& owner, const QWidget& window) {
    QList<QRect> open;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->parentWidget() == &owner && other->isVisible()) {
            open.append(other->frameGeometry());
        }
    }
    return open;
}

}  // namespace

QPoint placeBeside(const QRect& available, const QRect& owner, QSize window,
                   const QList<QRect>& keepClear, const QList<QRect>& openWindows) {
    const int top = fitStart(owner.top(), available.top(), available.height(), window.height());
    const QPoint right(owner.right() + 1, top);
    const QPoint left(owner.left() - window.width(), top);
    const auto free = [&openWindows](const QRect& place) {
        return std::none_of(openWindows.begin(), openWindows.end(),
                            [&place](const QRect& open) { return open.intersects(place); });
    };
    for (const bool mustBeFree : {true, false}) {
        for (const QPoint spot : {right, left}) {
            const QRect place(spot, window);
            if (available.contains(place) && (!mustBeFree || free(place))) return spot;
        }
    }
    const QPoint preferred(fitStart(right.x(), available.left(), available.width(), window.width()),
                           top);
    return leastCovering(available, preferred, window, keepClear);
}

std::optional<QPoint> mainWindowCorner(const QRect& available, QSize outer, int ownedWidth,
                                       bool fitsAsDesigned) {
    const int spare = available.width() - outer.width();
    const bool roomBeside = spare >= ownedWidth;
    if (fitsAsDesigned && (!roomBeside || spare / 2 >= ownedWidth)) return std::nullopt;
    if (roomBeside) return available.topLeft();
    return QPoint(available.left() + std::max(0, spare / 2),
                  available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

void placeBesideOwner(QWidget& window, const QWidget& owner, const QList<QRect>& keepClear) {
    const QRect available = owner.screen()->availableGeometry();
    // The owned window gets the same kind of frame as its owner, which is on screen already.
    const QMargins ownerFrame = frameOf(owner);
    const QMargins frame = ownerFrame.isNull() ? expectedFrame(window) : ownerFrame;
    scrollWhenTooLarge(window, available.size().shrunkBy(frame));
    const QPoint corner =
        placeBeside(available, owner.geometry().marginsAdded(ownerFrame),
                    window.size().grownBy(frame), keepClear, openWindowsOf(owner, window));
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace pelizo::ui
