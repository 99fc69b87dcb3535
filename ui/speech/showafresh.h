// Shows a hidden control so that a screen reader sees it as showing and visible.
#pragma once

class QWidget;

namespace pelizo::ui {

// Qt tells a screen reader that a control started or stopped showing, never that it became
// visible or invisible, while it reports a hidden control as neither. A reader that read a
// control while it was hidden (Orca caches what it read) and then hears "showing" takes it as
// showing but invisible, and its flat review leaves it out for good. A hidden control is
// therefore shown as a new accessible object, which the reader reads afresh; one that shows
// already is left alone. Without a screen reader this is QWidget::show.
void showAfresh(QWidget& control);

}  // namespace pelizo::ui
