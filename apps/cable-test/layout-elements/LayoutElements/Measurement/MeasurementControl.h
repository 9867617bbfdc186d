/*
 * Declares the widget behind all three manual measurement variants, together with the state that
 * its device handlers, refresh timer and button slots share. The variant is decided once in the
 * constructor, while device bindings and embedded selections follow in initializeUi(). Handlers
 * run on the members below, so several of these stay null or invalid until then.
 */
#pragma once

#include <LayoutElements/Measurement/Manual/ManualMeasurement.h>

#include <CommonDRELM/DAC/DacProgressInformation.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QTextEdit;
class QTimer;

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}
namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace LayoutElements::Measurement {

// The control strip for stepping through a test procedure by hand on one device, in the DAC, VLF
// or leakage-current variant that the layout id selects.
class MeasurementControl : public Shared::Layout::LayoutElementWidget,
                           public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    // DacControl acquires shot by shot with its own measure button; VlfControl and
    // LeakageCurrentControl acquire for as long as the test button is checked.
    enum ControlType : qint32 {
        UnknownControl = 0,
        DacControl = 1,
        VlfControl = 2,
        LeakageCurrentControl = 3
    };

    MeasurementControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation);
    ~MeasurementControl() override;

    // 1, 2 or 3 for the three layout ids, compared exactly; 0 for any other.
    static qint32 controlTypeFromId(const QString &id);
    qint32 getControlType() const { return controlType; }

Q_SIGNALS:
    // Emitted with false when an acquisition begins and with true when it ends; initializeUi()
    // connects it to the embedded selection.
    void cableCoreNameSelectionEnabled(bool enable);

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void onStatusRefresh();
    void onConnectionStatusChanged(QString connectionStatus);
    void onMeasurementSequenceStatusRefresh();
    void onCableCoreNameChanged(QString cableCoreName);
    void on_btnPrevious_clicked();
    void on_btnMeasure_clicked(bool checked);
    void on_btnNext_clicked();
    void on_btnTesting_clicked(bool checked);
    void on_btnInsertShot_clicked();
    void on_btnInsertTestComment_clicked();
    void progressUpdate();

private:
    void acquisitionChanged(bool running);
    // Not const, because reading the progress can trigger a step change.
    CommonDRELM::DAC::utils::DacProgressInformation getProgressInformation();
    bool canSelectNextStep(const CommonDRELM::DAC::utils::DacProgressInformation &info) const;
    bool canSelectPreviousStep(const CommonDRELM::DAC::utils::DacProgressInformation &info) const;
    QString statusBitCaption(const QString &name) const;
    QVariant readCurrentTestProperty(const QStringList &path) const;
    Manual::DataElementPtr findCurrentTestElement(const QString &identifier) const;
    void saveTestComment();
    void restartTestClockWhileTesting();

    std::unique_ptr<Manual::Form> ui;
    qint32 controlType = UnknownControl;
    // Owned by this widget as its QObject parent, so it is never deleted by hand.
    QTimer *statusRefreshTimer = nullptr;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> voltageAttribute;
    Manual::DataElementPtr currentTestElement;
    Manual::StatusBitMap statusBits;
    Utilities::Conversion::NamedConverter voltageConverter;
    // Null until initializeUi() has bound the device.
    std::shared_ptr<Utilities::AttributeWrapper> progressWrapper;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindings;
    // Last result of ApplySequenceStatus(); only the value "running" is tested for, and only for
    // DAC.
    QString sequenceStatus;
    // Valid only while a DAC acquisition runs.
    QElapsedTimer measurementClock;
    // Valid during a VLF or leakage-current test; stays invalid for DAC.
    QElapsedTimer testClock;
    // Turns null by itself when the editor is deleted.
    QPointer<QTextEdit> commentEditor;
    // Kept as a member so that the skip logic can carry state from one progress reading to the
    // next.
    Manual::StepSkip minimumStepSkip;
    QPointer<QWidget> cableCoreSelection;
};

} // namespace LayoutElements::Measurement
