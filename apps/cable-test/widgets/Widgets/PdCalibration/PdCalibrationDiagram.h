#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QPointer>

#include <memory>

class QVBoxLayout;
class QwtPlotMarker;

namespace Widgets {

class Saturation;

// The live PD calibration of one test set: the calibration pulse in its diagram, the
// saturation bar beside it and a horizontal line at the level of the smallest calibration peak,
// labelled with the signal input level. Reports saturation and calibration status of every
// refresh of the calibration it follows (the first element it gets).
class PdCalibrationDiagram : public Shared::Localization::TranslatableWidget,
                             public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    PdCalibrationDiagram(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                         const QString &deviceIdentification, QWidget *parent = nullptr);
    ~PdCalibrationDiagram() override;

    static QString SpecificationId();
    // The marker level of a peak: value * saturation / maximum; a maximum that counts as zero
    // (magnitude at most 1e-12) counts as 1.
    static double MarkerLevel(const double &peakValue, const double &saturation,
                              const double &absoluteMaximum);

Q_SIGNALS:
    void saturationChanged(double saturation);
    void calibrationStatusChanged(CommonDRELM::CalibrationStatus calibrationStatus);

private Q_SLOTS:
    void
    onDiagramRepositoryCreated(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status);
    void onDataElementRefresh(QString uuid);

private:
    void retranslateUi();
    void attachPeakMarker();

    QVBoxLayout *m_verticalLayoutSaturation = nullptr;
    QVBoxLayout *m_verticalLayoutPdDiagram = nullptr;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_diagramRepositoryMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_dataEntryMonitor;
    Utilities::DataEntryMonitor::ElementPtr m_calibrationElement;
    QPointer<Saturation> m_saturation;
    std::shared_ptr<QwtPlotMarker> m_peakMarker;
    // Set once a refresh with peaks placed the marker; only a placed marker is attached.
    bool m_peakMarkerPlaced = false;
};

} // namespace Widgets
