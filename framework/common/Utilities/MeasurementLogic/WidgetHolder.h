#pragma once

#include <Shared/Export.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace Utilities::MeasurementLogic {

using QWidgetPtr = QPointer<QWidget>;

// Creates a widget in the GUI thread, places it in the host widget (or shows it as a window
// of its own) and deletes it when the holder goes. One widget at a time.
class QUENBY_EXPORT WidgetHolder : public QObject
{
    Q_OBJECT

public:
    explicit WidgetHolder(QWidget *hostWidget);
    ~WidgetHolder() override;

    // Callable in any thread; a holder that is not in the GUI thread moves there first, which
    // only the thread it belongs to can do.
    void openWidgetWithCreator(const std::function<QWidget *()> &creator);

    bool event(QEvent *event) override;

Q_SIGNALS:
    void widgetOpened(QWidgetPtr widget);
    // The widget could not be opened: wrong thread, no creator or no widget from it.
    void widgetOpenFailed();

protected:
    QPointer<QWidget> widget();

private:
    void openWidget();

    QPointer<QWidget> m_widget;
    std::function<QWidget *()> m_creator;
    QPointer<QWidget> m_hostWidget;
};

} // namespace Utilities::MeasurementLogic
