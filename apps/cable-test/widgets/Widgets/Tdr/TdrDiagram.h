/*
 * Declares a translatable widget that is also a device context visitor. The state of the diagram
 * repository, refreshed data elements and changed attributes reach it through its three private
 * slots, and private methods cover the bindings, markers, scales and analysis requests. The sample
 * rate and velocity are kept as members beside the time and length transforms.
 */
#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QPointer>
#include <QVariant>

#include <memory>

namespace Ui {
class TdrDiagram;
}

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}
namespace CommonDRELM {
class DataEntry;
}
namespace Shared {
class ScaleTransform;
namespace Diagrams::Interfaces {
class DiagramInterface;
}
} // namespace Shared
namespace Utilities {
class BindingWrapper;
class DataEntryMonitor;
} // namespace Utilities

namespace Widgets {

class Saturation;

// The live view of a test set's TDR calibration: the diagram "DrelmDacTdrDiagram" with a
// saturation bar, its markers kept in step with the latest calibration, and, with manual
// reflection selection, an analysis request for each move of the reflection ruler.
class TdrDiagram : public Shared::Localization::TranslatableWidget,
                   public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    TdrDiagram(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
               const QString &deviceIdentification, QWidget *parent = nullptr);
    // Needs its definition where Ui::TdrDiagram is a complete type, because the unique_ptr member
    // deletes the form there and this header only forward declares it.
    ~TdrDiagram() override;

    static QString SpecificationId();
    // The caller shares ownership, so a kept pointer can outlive the widget. The member starts out
    // null.
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface> getDiagram() const;

Q_SIGNALS:
    void saturationChanged(double saturation);

private Q_SLOTS:
    void
    onDiagramRepositoryCreated(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status);
    void onDataElementRefresh(QString uuid);
    void onAttributeChanged(QVariant binding, QString fullPath, QVariant newValue);

private:
    void retranslateUi();
    void addBindings();
    void takeLatestCalibration();
    void updateMarkerValues();
    void updateScaleTransforms();
    void updateLengthAxis(const std::shared_ptr<const CommonDRELM::DataEntry> &entry);
    void sendAnalysisRequest();
    QString tdrPath(const QString &name) const;

    std::unique_ptr<::Ui::TdrDiagram> ui;
    std::shared_ptr<const Shared::GuiContexts::ReaderInterface> m_context;
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface> m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_diagramMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> m_calibrationElement;
    std::shared_ptr<Utilities::BindingWrapper> m_bindings;
    std::shared_ptr<Shared::ScaleTransform> m_timeTransform;
    std::shared_ptr<Shared::ScaleTransform> m_lengthTransform;
    // Neither this rate nor the velocity below has an initialiser, unlike m_acquisitionRunning, so
    // the constructor must set both before anything reads them.
    double m_sampleRate;
    double m_velocity;
    // Turns null by itself once the Saturation object is deleted, for instance by its parent
    // widget, so test it before use.
    QPointer<Saturation> m_saturation;
    bool m_acquisitionRunning = false;
};

} // namespace Widgets
