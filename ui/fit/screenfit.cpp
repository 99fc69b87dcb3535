// Windows of a fixed design size on screens with less room than they need.
#include "screenfit.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>

#include "designfit.h"

namespace pelizo::ui {

namespace {

QScrollArea* createScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scroller"));
    area->setFrameShape(QFrame::NoFrame);
    // No tab stop of its own: the focus goes from control to control as before, and the area
    // scrolls to show the control that takes it.
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The window's own background shows around and behind the content.
    area->setBackgroundRole(QPalette::Window);
    area->viewport()->setBackgroundRole(QPalette::Window);
    area->setAutoFillBackground(false);
    return area;
}

int barExtent(const QWidget& window) {
    return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
}

}  // namespace

QSize scrolledSize(QSize content, QSize room, int barExtent) {
    bool cutWidth = content.width() > room.width();
    bool cutHeight = content.height() > room.height();
    // The bar of one direction takes room from the other, which may then be cut as well.
    if (cutHeight && !cutWidth) cutWidth = content.width() + barExtent > room.width();
    if (cutWidth && !cutHeight) cutHeight = content.height() + barExtent > room.height();
    const int width = cutWidth ? room.width() : content.width() + (cutHeight ? barExtent : 0);
    const int height = cutHeight ? room.height() : content.height() + (cutWidth ? barExtent : 0);
    return {width, height};
}

int menuBarHeight(const QMenuBar& bar, int width) {
    const int height = bar.heightForWidth(width);
    return height < 0 ? bar.sizeHint().height() : height;
}

bool scrollWhenTooLarge(QWidget& window, QSize room) {
    const QSize design = window.size();
    if (fits(design, room)) return false;
    QWidget* focus = window.focusWidget();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(design);
    // A copy: each control that moves leaves the window's list of children.
    const QObjectList children = window.children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow()) continue;
        // A new parent hides a control: those not hidden on purpose are shown again.
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(content);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    QScrollArea* area = createScrollArea(&window);
    area->setWidget(content);
    window.setFixedSize(scrolledSize(design, room, barExtent(window)));
    area->setGeometry(window.rect());
    if (focus) focus->setFocus();
    return true;
}

bool scrollWhenTooLarge(QMainWindow& window, QSize room) {
    QWidget* client = window.centralWidget();
    const QSize design = client->size();
    const QMenuBar& bar = *window.menuBar();
    const auto barHeight = [&bar](int width) { return menuBarHeight(bar, width); };
    if (fits(design, room - QSize(0, barHeight(design.width())))) return false;
    QWidget* focus = window.focusWidget();

    // A narrower window may wrap the menu bar onto a second line: measured again for the width.
    QSize size =
        scrolledSize(design, room - QSize(0, barHeight(design.width())), barExtent(window));
    size = scrolledSize(design, room - QSize(0, barHeight(size.width())), barExtent(window));
    window.takeCentralWidget();
    QScrollArea* area = createScrollArea(&window);
    area->setWidget(client);
    window.setCentralWidget(area);
    window.setFixedSize(size.width(), size.height() + barHeight(size.width()));
    if (focus) focus->setFocus();
    return true;
}

void stopScrolling(QMainWindow& window) {
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    if (!area || area->objectName() != QLatin1String("scroller")) return;
    QWidget* focus = window.focusWidget();
    QWidget* client = area->takeWidget();
    window.setCentralWidget(client);  // and the emptied area goes
    client->show();
    if (focus) focus->setFocus();
}

}  // namespace pelizo::ui
