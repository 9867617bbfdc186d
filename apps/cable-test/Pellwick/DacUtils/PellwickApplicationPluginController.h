#pragma once

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Layout/LayoutClientController.h>
#include <Utilities/NotificationWrapper.h>

#include <QHash>

#include <memory>

namespace Devices::utils {
class PellwickDevicePluginController;
}

namespace DacUtils {

// The controller of the applications "DAC" and "DACAnalysis". For "DAC" it keeps one device
// controller per available device and lets the device named by an event rewrite it; for
// "DACAnalysis" it hides or shows "DoubleSideAnalysis" and "AnalysisImport" by the analysis
// options. Any other application gets a controller that accepts every event unchanged.
class PellwickApplicationPluginController : public Utilities::Layout::LayoutClientController,
                                            public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PellwickApplicationPluginController(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const QString &identification);

    // The device controllers by device identification.
    QStringList getDeviceControllerIdentifications() const;

public Q_SLOTS:
    void onDevicesChanged(const QString &path, const QVariant &newValue, const QVariant &oldValue);
    void onEnableDoubleSideChanged(const bool &enable);
    void onEnableDataImportChanged(const bool &enable);

protected:
    ~PellwickApplicationPluginController() override;

private:
    bool processApplicationEvent(ApplicationEvent &event) override;
    QString analysisPath(const QString &option) const;
    bool readOption(const QString &option) const;
    void onSimpleModeChanged(const bool &simple);
    void emitHideShow(const bool &enable, const QString &entry);

    bool m_isMeasurement = false;
    bool m_isAnalysis = false;
    Utilities::NotificationWrapper::Ptr m_devicesObserver;
    Utilities::NotificationWrapper::Ptr m_simpleModeObserver;
    Utilities::NotificationWrapper::Ptr m_doubleSideObserver;
    Utilities::NotificationWrapper::Ptr m_dataImportObserver;
    QHash<QString, std::shared_ptr<Devices::utils::PellwickDevicePluginController>> m_devices;
};

} // namespace DacUtils
