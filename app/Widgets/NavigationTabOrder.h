#pragma once

#include <QObject>

class QWidget;

namespace Widgets {

// Keeps Tab in the navigation on what the operator can use, in reading order. The scroll areas
// that hold its pages take no focus; its stops follow one another in the order of its layouts,
// right behind the navigation's place in the window's chain. Control widgets join the navigation
// late and add entry buttons later still, so the order is made again, once the events of the
// moment are through, after a widget joined anywhere below the navigation.
class NavigationTabOrder : public QObject
{
public:
    explicit NavigationTabOrder(QWidget *navigation);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void chain();

    QWidget *const m_navigation;
    bool m_pending = false;
};

// Qt leaves the focus of a window that is not active on a widget that gets hidden, and a stacked
// page hands the focus to the widget last focused on it even when that is hidden by now: when the
// window's focus is on a hidden widget, it goes to the first widget of the page that is shown and
// takes Tab, or to the page itself.
void KeepFocusOnShownWidget(QWidget *page);

} // namespace Widgets
