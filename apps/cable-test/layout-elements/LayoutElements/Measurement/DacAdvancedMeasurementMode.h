#pragma once

#include "Manual/ManualMeasurement.h"

#include <CommonDRELM/DAC/DacProgressInformation.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QLabel;
class QTextEdit;
class QTimer;

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}
namespace DacUtils {
class DacVoltageIncreaseChecker;
}
namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements::Measurement {

class CloseDuringTest;
class DeviceErrorView;
class StopConfirmation;

// The manual screen of a DAC test on one device: Begin/Finish Test, one acquisition per
// "Measure", stepping through the procedure, inserting a step and a comment. Monitors the device
// only while the simple mode is not the measurement screen.
class DacAdvancedMeasurementMode : public Shared::Layout::LayoutElementWidget,
                                   public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT
    Q_PROPERTY(int voltageSamplingMs MEMBER voltageSamplingMs)

public:
    DacAdvancedMeasurementMode(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation);
    ~DacAdvancedMeasurementMode() override;

    // The sampling interval of the voltage-increase checker, taken when monitoring starts; tests
    // shorten it.
    int voltageSamplingMs = 100;
    // Null while not monitoring.
    const DacUtils::DacVoltageIncreaseChecker *getVoltageIncreaseChecker() const;

Q_SIGNALS:
    void cableCoreNameSelectionEnabled(bool enable);

protected Q_SLOTS:
    void initializeUi() override;

protected:
    // While a test runs: a close of the main window asks the operator first.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void onSimpleModeChanged(bool simpleModeEnabled);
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
    void showLinkState();
    // The connection carries another test set: the held test is ended, nothing sent.
    void endForAnotherTestSet();
    void acquisitionChanged(bool acquiring);
    void startMonitoring();
    void stopMonitoring();
    // Logs the device's last error; a safety shutdown newer than the acquisition asks the
    // operator to abort the test or repeat the step. Whether it asked.
    bool reportIncompleteShot();
    CommonDRELM::DAC::utils::DacProgressInformation readProgressInformation();
    bool hasNextStep(const CommonDRELM::DAC::utils::DacProgressInformation &info) const;
    bool hasPreviousStep(const CommonDRELM::DAC::utils::DacProgressInformation &info) const;
    Manual::DataElementPtr loadCurrentTestElement(const QString &identifier) const;
    QVariant readTestProperty(const QStringList &names) const;
    void saveTestComment();
    QString statusBitCaption(const QString &name) const;

    QString moduleAttribute(const QString &name) const;

    std::unique_ptr<Manual::Form> ui;
    QTimer *statusRefreshTimer = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWrapper;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> deviceVoltageAttribute;
    Manual::DataElementPtr currentTestElement;
    Manual::StatusBitMap statusBits;
    Utilities::Conversion::NamedConverter voltageConverter;
    std::shared_ptr<Utilities::AttributeWrapper> procedureNavigationResponse;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindings;
    QString sequenceStatus;
    QElapsedTimer acquisitionClock;
    QPointer<QTextEdit> commentEditor;
    std::shared_ptr<DacUtils::DacVoltageIncreaseChecker> voltageIncreaseChecker;
    qint64 acquisitionStartTime = 0;
    Manual::StepSkip minimumStepSkip;
    QPointer<QWidget> cableCoreSelection;
    bool monitoring = false;
    // 1 while the close question is open.
    qint32 closeQuestionOpen = 0;
    StopConfirmation *stopConfirmation = nullptr;
    CloseDuringTest *closeDuringTest = nullptr;
    // The link was lost while the test ran: no shot until the test set is back and the operator
    // measures; the label says so.
    bool heldForLink = false;
    QLabel *linkLabel = nullptr;
    // What the label says while no test is held (why none was begun, or how the last ended).
    QString linkText;
    DeviceErrorView *deviceErrorView = nullptr;
};

} // namespace LayoutElements::Measurement
