#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <CommonDRELM/DAC/DacProgressInformation.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/FrameworkVisitor.h>

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <memory>
#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class BindingNotificationWrapper;
class DataEntryMonitor;
class NotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities
namespace Widgets {
class StatusBit;
}
namespace CommonDRELM::Entries::Test {
class TestV1;
}

namespace LayoutElements::Measurement {

class CloseDuringTest;
class DeviceErrorView;
class StopConfirmation;

namespace Ui {
class DacSimpleMeasurementMode;
}

// The one-button screen of an automatic DAC test on one device in one measure mode: begins and
// finishes the test, runs its procedure shot by shot (attenuator corrected from each shot's
// saturation), phase by phase for multi-core cables, and shows the progress.
class DacSimpleMeasurementMode : public Shared::Layout::LayoutElementWidget,
                                 public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    // The levels of the current procedure and their split into finished, current and coming
    // steps, published as three volatile vector entries named by the device.
    class ProcedureContainer : public Utilities::FrameworkVisitor
    {
    public:
        ProcedureContainer();
        ~ProcedureContainer() override;

        void createEntries(const QString &identification);
        // False (nothing published) unless 0 <= index <= number of levels.
        bool setStepIndex(const int &index);
        bool publish(const QVector<double> &upcoming, const QVector<double> &finished,
                     const QVector<double> &current);
        // Publishes no step and returns once stored: a split published right after it cannot
        // be overtaken by it.
        void clear();

        QVector<double> levels;

    private:
        void publishSplits(const QVector<double> &upcoming, const QVector<double> &finished,
                           const QVector<double> &current,
                           const Bramlet::Notification::CreatePoint &point);

        QHash<QString, std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> entries;
        quint64 lastStamp = 0;
    };

    struct CablePhase
    {
        QString coreName;
        bool finished = false;
        bool selected = false;
    };

    DacSimpleMeasurementMode(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~DacSimpleMeasurementMode() override;

    // The shot with the uuid in the data entry of that uuid; empty when either is missing.
    static CommonDRELM::Entries::Test::ShotV1 LoadShot(const QString &entryUuid,
                                                       const QString &shotUuid);
    // Saturation in percent of one result's shot, as the cycle measures it.
    static double ResultSaturation(const CommonDRELM::Entries::Test::ShotV1 &shot,
                                   const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result);

    // The result time-out; tests shorten it.
    int resultReceiveTimeoutMs = 30000;

Q_SIGNALS:
    void enableCommentButton(bool enable);

protected Q_SLOTS:
    void initializeUi() override;

protected:
    // While a test runs: a close of the main window asks the operator first.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void onActivationStatusChanged();
    void onStatusRefresh();
    void onWorkingProgressRefresh();
    // The link is usable when the connection is established and the test set identified as this
    // page's; a connection that carries another test set ends the held test.
    void followLink();
    void onMeasurementSequenceStatusRefresh(QString sequenceStatus);
    void onCableCoreNameChanged(QString cableCoreName);
    void onTryToStartNextMeasurement();
    void onResultReceiveTimeout();
    void onNewDacResult(QString resultUuid);
    void on_btnAutomaticTestStartStop_clicked(bool checked);
    void on_btnPauseTest_clicked(bool checked);
    void on_btnAdvanced_clicked(bool checked);
    void progressUpdate();

private:
    // Activation and monitors.
    void startMonitoring(const bool &singleSided);
    // The stages of starting: the monitors and status sources, the attribute bindings, the
    // attenuation levels set meanwhile, the timers.
    void connectMonitors();
    void bindAttributes(const bool &singleSided);
    void restoreAttenuationLevels();
    void armTimers(const bool &singleSided);
    void stopMonitoring();
    void updateStartStopButton();
    void applyPauseButtonRule();
    // Whether Begin Test or Finish Test can be pressed.
    void applyStartStopRule();
    // The pause button checked or not, with its text and icon; no click is emitted.
    void showPause(bool paused);
    void onAcquisitionChanged(const bool &running);
    bool isAcquisitionRunning() const;
    void onSequenceTimeChanged(const double &seconds);
    QString statusBitCaption(const QString &name) const;

    // Test actions.
    void beginTest();
    void finishTest();
    void emitFinishTest();
    // Stops the shot cycle: no shot waited for, none due, nothing in progress.
    void endShotCycle();
    // False when the operator keeps the running test, or while its finish awaits the stop's
    // confirmation, after which the window is closed again.
    bool confirmCloseDuringTest(QWidget &window);
    // The core's label in the top right corner of the current voltage.
    void placeCableCoreLabel();
    // The link lost during a test: the test is held until the operator goes on.
    void holdForLink();
    void showHeldForLink();
    // The connection carries another test set: the held test is ended, nothing is sent to the
    // connection.
    void endForAnotherTestSet();
    // After a lost link or a device error: the step it was at again, its shot taken on the
    // procedure's answer.
    void goOnAfterLink();
    // The test set reports an error during the test (or refused a start): high voltage off and
    // the stop at once, and the test is held until the operator goes on or finishes.
    void holdForError();
    void showHeldForError();
    // Publishes whether the test is held, for the live views.
    void publishHeld();
    void stopAfterErrorRead();
    void onDeviceErrorBit(bool set);
    bool isDeviceErrorSet() const;
    // A start of the shot refused by the test set.
    void onStartReply(const QString &text);
    bool hasUnfinishedSelectedPhase() const;
    void repeatProcedureStep();

    // Procedure cycle.
    void resetProcedureToStart();
    // Asks the test set to switch high voltage off.
    void requestHighVoltageOff() const;
    void onProcedureNavigationResponse(const QString &text);
    void processDacResult(const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result);
    void handleFarTooHighSaturation(double saturation, int attenuator);
    void goToNextProcedureStep(const bool &checkDeviceError);
    void startNextMeasurementWait();
    // Watches the procedure's answers for the one that stands at the step (1-based).
    void awaitProcedureStep(int shot);
    void stopAwaitingFirstProcedureStep();

    // Procedure container and catalogue.
    CommonDRELM::Entries::Cable::CableV1ConstPtr getCable() const;
    CommonDRELM::Entries::Procedure::ProcedureV1ConstPtr getProcedure() const;
    CommonDRELM::Entries::Test::ShotV1 getShot(const QString &shotUuid) const;
    void loadProcedure();

    // Cable phases. Selecting one asks the operator; false when the page went meanwhile.
    bool isMultiCableCore() const;
    void initializeCablePhases();
    bool selectCablePhase();
    void selectPhase(const QString &key);
    void showPhaseFinishedDialog(const QString &finishedPhase);
    void endOfProcedure();
    void endTest();

    // Boxes, the page's children (held by a Manual::PageBox while they wait).
    QMessageBox *makeBox(int icon, const QString &title, const QString &text);
    QPushButton *addBoxButton(QMessageBox &box, const QString &text, int role);
    bool isHighVoltageOn() const;

    // Paths and writes.
    QString moduleAttribute(const QString &name) const;
    QString deviceAttribute(const QStringList &elements) const;
    QString requestAttribute(const QString &name) const;
    QString responseAttribute(const QStringList &elements) const;
    QString connectionAttribute(const QString &message) const;
    void write(const QString &path, const QVariant &value, const int &updatePoint = 15) const;
    void writeNavigation(const QString &command, const int &updatePoint = 15) const;

    std::unique_ptr<Ui::DacSimpleMeasurementMode> ui;
    QTimer *statusRefreshTimer = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWrapper;
    std::shared_ptr<Utilities::NotificationWrapper> deviceModeWrapper;
    std::shared_ptr<const CommonDRELM::Entries::Test::TestV1> currentTestElement;
    QString currentTestUuid;
    QMap<QString, QPointer<Widgets::StatusBit>> statusBits;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindings;
    // "connection <path>" of the device the element monitors; empty while it monitors nothing.
    QString monitoredActivation;
    QString sequenceStatus;
    // The core name the procedure was last reset for; none before the page read it.
    std::optional<QString> shownCableCoreName;
    QElapsedTimer nextShotClock;
    std::unique_ptr<QTimer> nextMeasurementTimer;
    std::unique_ptr<QTimer> workingProgressTimer;
    std::unique_ptr<QTimer> resultReceiveTimer;
    qint32 shotResultState = 0;
    qint32 dialogOpen = 0;
    CommonDRELM::DAC::utils::DacProgressInformation progressInformation;
    std::shared_ptr<Utilities::DataEntryMonitor> resultMonitor;
    std::shared_ptr<ProcedureContainer> procedureContainer;
    std::shared_ptr<Utilities::Conversion::NamedConverter> voltageConverter;
    double softlevelAttenuationChange = 25.0;
    double hardlevelAttenuationChange = 10.0;
    QMap<QString, CablePhase> cablePhases;
    QLabel *cableCoreLabel = nullptr;
    bool phaseSelectionPending = false;
    // A requested shot whose result has not been handled yet: each shot moves the procedure on
    // once, by its result or by its time-out.
    bool awaitingResult = false;
    // A shot requested while the previous acquisition still ran: the sequence ends that one by
    // writing the acquisition request false, which would take this request with it. It is
    // written once the acquisition has ended.
    bool acquisitionRequestDeferred = false;
    // The first shot of a test waits for the procedure's answer to the move to its start: until
    // then the test set holds the voltage of what ran before (an earlier test, a calibration).
    // The timer bounds the wait.
    bool firstShotAwaitsProcedure = false;
    bool firstProcedureStepAnswered = false;
    std::shared_ptr<Utilities::NotificationWrapper> firstStepWatcher;
    std::unique_ptr<QTimer> firstShotTimer;
    StopConfirmation *stopConfirmation = nullptr;
    CloseDuringTest *closeDuringTest = nullptr;
    DeviceErrorView *deviceErrorView = nullptr;
    bool linkEstablished = false;
    // The link was lost while the test ran: nothing is taken until the operator goes on.
    bool heldForLink = false;
    // The test set reported an error while the test ran: held the same way.
    bool heldForError = false;
    std::shared_ptr<Utilities::NotificationWrapper> startReplies;
    std::shared_ptr<Utilities::NotificationWrapper> errorReadWatcher;
    // Why the last test ended when it did not end by itself; shown until the next Begin Test.
    QString endReason;
    // The shots of the phase whose result was taken; what the progress shows once the test ended.
    int shotsDone = 0;
};

} // namespace LayoutElements::Measurement
