#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>
#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QPointer>

#include <memory>

class QVBoxLayout;
class QwtPlotCurve;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Shared::Diagrams {
class CanvasPickerOnMouseMove;
namespace Interfaces {
class DiagramInterface;
}
} // namespace Shared::Diagrams

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The overview diagram of one replayed PD channel over the recording's time: the diagram comes
// from its specification; this element keeps the channel's replay positions (whole seconds) in
// step with the diagram's two rulers (milliseconds), drives the range band from the replay start
// to the current position and reports the action or annotation marker under the mouse.
class PDReplayOverviewDiagram : public Shared::Layout::LayoutElementWidget,
                                public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDReplayOverviewDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~PDReplayOverviewDiagram() override;

    void onReplayPositionChanged(const QString &position, const double &value);

Q_SIGNALS:
    void overviewActionInfoAvailable(double time);
    void overviewAnnotationInfoAvailable(double time);

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void onManualPointSelected(QwtPlotCurve *curve, int index);

private:
    QString optionText(const QString &name) const;
    QString channelPath(const QStringList &elements) const;
    void writeValue(const QString &path, const QVariant &value, const int &updatePoint) const;

    QVBoxLayout *m_layout = nullptr;
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface> m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_highlightEntry;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QPointer<Shared::Diagrams::CanvasPickerOnMouseMove> m_picker;
};

} // namespace CommonDRELM::LayoutElements
