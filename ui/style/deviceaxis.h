// A painter's logical coordinates along one direction against the device pixels they land on.
#pragma once

#include <QPainter>
#include <QTransform>
#include <QtMath>

namespace pelizo::ui {

// Lines and marks that must land on whole device pixels, at any scale factor and at the
// fraction of a pixel a widget may start at, are placed in device pixels and handed back to
// the painter in its logical coordinates.
struct DeviceAxis {
    qreal ratio;
    qreal offset;

    static DeviceAxis across(const QPainter& painter) {
        const QTransform toDevice = painter.deviceTransform();
        return {toDevice.m11(), toDevice.dx()};
    }
    static DeviceAxis down(const QPainter& painter) {
        const QTransform toDevice = painter.deviceTransform();
        return {toDevice.m22(), toDevice.dy()};
    }

    int floorDevice(qreal logical) const { return qFloor(logical * ratio + offset + 1e-6); }
    int ceilDevice(qreal logical) const { return qCeil(logical * ratio + offset - 1e-6); }
    qreal logical(int device) const { return (device - offset) / ratio; }
};

}  // namespace pelizo::ui
