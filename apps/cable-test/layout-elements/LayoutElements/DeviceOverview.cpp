/*
 * Shows the state of one test set on a page and keeps it current through notifications on
 * repository paths. The constructor prepares the form; initializeUi then creates labels, lamps and
 * bindings, and ends in retranslateUi, which writes the texts that come from attributes.
 * watchConnection runs again whenever the device names another connection, and replaces what
 * followed the old one. The handlers share m_connected, the lamps and the error strings, and
 * mostly read the current value anew instead of relying on what the notification carried. A
 * separate path, from showEvent through the event loop, asks for the safety confirmation.
 */
#include "DeviceOverview.h"

#include "ui_DeviceOverview.h"

#include <LayoutElements/Measurement/Manual/ManualMeasurement.h>
#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>
#include <Widgets/StatusBit.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DacErrorInformation.h>
#include <CommonDRELM/Widgets/DeviceUpdateControl.h>
#include <DacDeviceHardwareMapping.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/ScaledImageWidget.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DeviceOverview>
    DeviceOverviewRegistration({QStringLiteral("DeviceOverview")});

// Must equal the context literal inside each QT_TRANSLATE_NOOP below. With a different context the
// lookup finds no entry and the source text is shown untranslated.
const char *const cOverviewContext = "LayoutElements::DeviceOverview";

// Keys whose labels are shown on the page. "pressure" is absent although it has a label and a
// binding, so initializeUi hides that label.
const QStringList &OverviewShownValueKeys()
{
    static const QStringList keys{QStringLiteral("humidity"), QStringLiteral("temperature"),
                                  QStringLiteral("software_version"),
                                  QStringLiteral("fpga_version")};
    return keys;
}

// Readings that describe the present moment and therefore turn to "unknown" without a connection.
// Version keys must stay out of this list, since updateValueLabel keeps showing them after a
// disconnect.
const QStringList &OverviewEnvironmentKeys()
{
    static const QStringList keys{QStringLiteral("humidity"), QStringLiteral("pressure"),
                                  QStringLiteral("temperature")};
    return keys;
}

QString OverviewTranslate(const char *text)
{
    return QCoreApplication::translate(cOverviewContext, text);
}

// Text that cannot be parsed counts as not established, so an empty or unexpected status leads to
// the disconnected view.
bool OverviewEstablished(const QString &connectionStatus)
{
    CommonDRELM::ConnectionStatus state = CommonDRELM::Disconnected;
    return CommonDRELM::ParseConnectionStatus(connectionStatus, state, nullptr) &&
           state == CommonDRELM::Established;
}

// A box that only its button closes: neither Escape nor the window's close button answers a
// safety confirmation.
class OverviewAnsweredOnlyBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Cancel is the platform's key for dismissing a dialog, Escape among them. Dropping it
        // before the base class sees it keeps the box open, while other keys, such as Enter on the
        // default button, still work.
        if (event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    // An ignored close event leaves the window open, so exec in confirmSafetyRules keeps waiting.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

// Holds back everything that depends on the device until initializeUi. The conditional labels
// start hidden so that no error or refusal is visible before its attribute has been read.
// m_dataDirectoryPath is the path of a settings attribute, not the directory itself.
DeviceOverview::DeviceOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , m_dataDirectoryPath(getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                           QStringLiteral("settings"),
                                           QStringLiteral("data_directory")))
    , ui(std::make_unique<::Ui::DeviceOverview>())
{
    ui->setupUi(this);
    ui->labelDeviceError->hide();
    ui->btnAcknowledgeError->hide();
    ui->labelSerialRefused->hide();
    ui->labelHeldTestEnded->hide();
    connect(ui->btnAcknowledgeError, &QPushButton::clicked, this,
            &DeviceOverview::acknowledgeDeviceError);
    ui->btnStorage->setIcon(QIcon(Widgets::Frame::DeactivatedIcon()));
    ui->lblStorageError->hide();
}

// Defaulted here and not in the header, because the unique_ptr members point to types that the
// header only forward declares and whose destructors need the full definition.
DeviceOverview::~DeviceOverview() = default;

// The order decides the place in the grid that initializeUi fills. The names "error" and
// "hv_ready" are also compared there to find the two lamps that drive the error text and the
// warning, so renaming one here alone would leave its pointer null.
const QStringList &DeviceOverview::StatusLamps()
{
    static const QStringList lamps{QStringLiteral("hv_ready"), QStringLiteral("hv_on"),
                                   QStringLiteral("charging"), QStringLiteral("error")};
    return lamps;
}

QString DeviceOverview::getValueCaption(const QString &key)
{
    // Holds the source texts, merely marked for translation. They are translated at each call, so
    // the static table stays valid when the language changes.
    static const QMap<QString, const char *> captions{
        {QStringLiteral("humidity"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Humidity: %1")},
        {QStringLiteral("pressure"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Pressure: %1")},
        {QStringLiteral("temperature"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Temperature: %1")},
        {QStringLiteral("software_version"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Device Software Version: %1")},
        {QStringLiteral("fpga_version"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "FPGA Version: %1")}};
    const auto found = captions.constFind(key);
    // An unknown key comes back as its own caption. It has no "%1", so updateValueLabel would then
    // show the key without a value.
    return found == captions.cend() ? key : OverviewTranslate(found.value());
}

// Handed to each lamp as its caption function. The table covers more names than StatusLamps lists,
// and a name without an entry is shown as it is.
QString DeviceOverview::getStatusCaption(const QString &name)
{
    static const QMap<QString, const char *> captions{
        {QStringLiteral("hv_ready"), QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Ready")},
        {QStringLiteral("hv_on"), QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "HV On")},
        {QStringLiteral("charging"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Charging")},
        {QStringLiteral("error"), QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Error")},
        {QStringLiteral("idle"), QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Idle")},
        {QStringLiteral("done"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Measurement finished")},
        {QStringLiteral("emergency_break"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Emergency Break")},
        {QStringLiteral("ground"), QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Ground")},
        {QStringLiteral("key_switch"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Key Switch closed")},
        {QStringLiteral("manual_trigger_pressed"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Manual trigger")},
        {QStringLiteral("shut_down"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Shut Down pending")},
        {QStringLiteral("start_button_pressed"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Start Button Pressed")},
        {QStringLiteral("triggering"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Triggering")},
        {QStringLiteral("watch_dog"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Watch Dog")},
        {QStringLiteral("invalid_config_detected"),
         QT_TRANSLATE_NOOP("LayoutElements::DeviceOverview", "Invalid Configuration")}};
    const auto found = captions.constFind(name);
    return found == captions.cend() ? name : OverviewTranslate(found.value());
}

// Chooses by measurement mode first and by maximum voltage second. A set that offers the two-sided
// mode but not the DAC mode gets the double-sided picture; one that offers both is pictured by its
// voltage. A missing device or an image that cannot be loaded ends in the fallback.
QPixmap DeviceOverview::getDeviceImage(
    const std::shared_ptr<const Devices::utils::DeviceHardwareParameter> &hardware)
{
    const QPixmap fallback(QStringLiteral(":/CommonDRELM/Devices/dac_device_series1_small.png"));
    if (!hardware)
        return fallback;
    const auto modes = hardware->getAvailableModes();
    const QString path = modes.contains(CommonDRELM::DAC::TwoSideMeasurementMode) &&
                                 !modes.contains(CommonDRELM::DAC::DacMeasurementMode)
                             ? QStringLiteral(":/CommonDRELM/Devices/double_side_small.png")
                             : CommonDRELM::DAC::utils::GetDacDeviceImageForMaximumHighVoltage(
                                   hardware->getMaximumHighVoltage());
    const QPixmap picture(path);
    return picture.isNull() ? fallback : picture;
}

// The order of the steps matters: the value table must be filled before its bindings are made, the
// lamps must exist before watchConnection updates them, and retranslateUi comes last because it
// writes into what the earlier steps set up.
void DeviceOverview::initializeUi()
{
    // 1. The update control; a running update removes the storage controls for good.
    auto *update = new CommonDRELM::Widgets::DeviceUpdateControl(
        getContext(), QStringLiteral("dac"), getDeviceIdentification(), QStringLiteral("root"), 22,
        nullptr);
    update->setObjectName(QStringLiteral("deviceUpdateControl"));
    ui->horizontalLayoutSoftwareUpdate->addWidget(update);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->btnStorage, ui->lblDataStoragePath, ui->lblDataStoragePathCaption,
             ui->lblDataStorageFilePath, ui->lblDataStorageFilePathCaption})
        connect(update, &CommonDRELM::Widgets::DeviceUpdateControl::updateStarted, widget,
                &QWidget::hide);

    // 2. Value labels.
    m_bindings = std::make_shared<Utilities::BindingNotificationWrapper>();
    // The literal "%1" stays in the path as a placeholder, so one path serves the three readings:
    // arg("humidity") puts the key in its place. The version path below works the same way.
    const QString environment = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, "environment_status", "%1");
    const QString versions = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, "hardware_status", "software_version", "%1");
    // Maps each key to its label and the attribute path it is read from. Both the notifications
    // and showLastValues work from this table, so a new reading needs a row here, a caption, and
    // an entry in the shown keys to be visible.
    m_valueLabels = {
        {QStringLiteral("humidity"),
         {ui->lblHumidity, environment.arg(QStringLiteral("humidity"))}},
        {QStringLiteral("temperature"),
         {ui->lblTemperature, environment.arg(QStringLiteral("temperature"))}},
        {QStringLiteral("pressure"),
         {ui->lblPressure, environment.arg(QStringLiteral("pressure"))}},
        {QStringLiteral("software_version"),
         {ui->lblDeviceSoftwareVersion, versions.arg(QStringLiteral("device_software"))}},
        {QStringLiteral("fpga_version"),
         {ui->lblFpgaVersion, versions.arg(QStringLiteral("fpga"))}}};
    // The callbacks hold a QPointer, which turns null when the widget is destroyed. A notification
    // that arrives later then finds nothing to update instead of a dangling this.
    const QPointer<DeviceOverview> self(this);
    for (auto row = m_valueLabels.cbegin(); row != m_valueLabels.cend(); ++row) {
        // The row key travels with the binding and comes back as the callback's first argument, so
        // the same lambda serves every label.
        m_bindings->addBoundNotification<QString>(
            row.value().second,
            [self](const QString &key, const QString &text) {
                if (self)
                    self->updateValueLabel(key, text, false);
            },
            row.key());
    }
    for (auto row = m_valueLabels.cbegin(); row != m_valueLabels.cend(); ++row)
        row.value().first->setVisible(OverviewShownValueKeys().contains(row.key()));

    // 3. and 4. Lamps; the warning shows while "hv_ready" is not reported.
    const auto response = getResponseContext();
    int rowIndex = 0;
    int column = 0;
    for (const QString &name : StatusLamps()) {
        auto *lamp = new Widgets::StatusBit(
            response, name,
            name == QLatin1String("error") ? Widgets::Frame::ActivatedRedIcon()
                                           : Widgets::Frame::ActivatedIcon(),
            Widgets::Frame::DeactivatedIcon(), &DeviceOverview::getStatusCaption, nullptr);
        lamp->setObjectName(QStringLiteral("statusBit_%1").arg(name));
        ui->gridLayoutStatusBits->addWidget(lamp, rowIndex, column);
        // Fills two columns row by row. In a grid that starts empty, hv_ready goes to (0,0), hv_on
        // to (0,1), charging to (1,0) and error to (1,1): after an even column the next lamp goes
        // to the right, after column 1 the row ends.
        if (ui->gridLayoutStatusBits->columnCount() % 2 == 1 || column % 2 == 0) {
            ++column;
        } else {
            column = 0;
            ++rowIndex;
        }
        if (name == QLatin1String("error")) {
            m_errorLamp = lamp;
            connect(lamp, &Widgets::StatusBit::currentStatusChanged, this,
                    &DeviceOverview::updateDeviceError);
        }
        if (name == QLatin1String("hv_ready")) {
            m_readyLamp = lamp;
            // A change of readiness goes through showConnectionState and not straight to the
            // warning, because the warning also depends on m_connected.
            connect(lamp, &Widgets::StatusBit::currentStatusChanged, this,
                    &DeviceOverview::showConnectionState);
        }
        m_lamps.append(lamp);
    }
    // The device's connection, and its error report, which the keep-alive status asks for
    // while the lamp is lit; a device that comes back over another connection names it anew.
    m_bindings->addBinding<QString>(
        [self](const QString &) {
            if (self)
                self->watchConnection();
        },
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "connection"));
    // Called once directly as well, so that the page follows the present connection without
    // waiting for the attribute to change.
    watchConnection();
    // A serial that the executions refused: no measurement runs on this test set.
    m_bindings->addBinding<QString>(
        [self](const QString &) {
            if (self)
                self->showRefusedSerial();
        },
        refusedSerialPath());

    // 5. The picture of the device.
    const auto device = Widgets::Frame::ReadValue(Widgets::Frame::getDeviceContextPath(
                                                      *this, Shared::GuiContexts::Modules))
                            .value<Devices::DeviceWeakPtr>()
                            .lock();
    // The device is held by the locked pointer while its hardware data is read. Without a device
    // the null argument selects the fallback picture.
    ui->labelImage->setPixmap(device ? getDeviceImage(device->getHardwareParameter())
                                     : getDeviceImage(nullptr));

    // 6. The measurement file.
    initializeStorage();

    // 7.
    retranslateUi();
}

// Combines the error lamp with the last answer to "get_error", which can change independently;
// each change leads here. Example: with the lamp lit, a report 12 with detail 5 is shown and stays
// after the lamp goes out. Once acknowledged while lit, further answers 12:5 stay quiet, but 13:0
// is shown.
void DeviceOverview::updateDeviceError()
{
    const bool lit = m_errorLamp && m_errorLamp->isSet();
    // An acknowledgement holds while the lamp stays lit; the next error is shown again.
    if (!lit)
        m_acknowledgedError.clear();
    qint64 timestamp = 0;
    uint detail = 0;
    uint number = 0;
    const auto identification = CommonDRELM::DAC::utils::ParseDacErrorInformation(
        m_errorMessage ? m_errorMessage->responseText() : QString(), &timestamp, &detail, &number);
    const bool reported = identification != CommonDRELM::DAC::UnknownDacError &&
                          identification != CommonDRELM::DAC::NoDacErrorReceived;
    // Every answer carries the time it came: the error itself is its number and detail.
    const QString error = QStringLiteral("%1:%2").arg(number).arg(detail);
    // Acknowledged here, or on a measurement page while the test set still holds it.
    const auto acknowledged = [&] {
        const auto device = Devices::utils::GetDevice(
            Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules));
        return error == m_acknowledgedError ||
               (device && device->isAcknowledgedErrorReport(m_errorMessage->responseText()));
    };
    // A report stays on screen after the lamp went out: the operator has to have seen it.
    if (reported && lit && !acknowledged()) {
        // Remembers which error the visible text belongs to, because forgetDeviceError
        // acknowledges that one and not whatever the latest answer holds.
        m_shownError = error;
        // The detail is padded to eight hexadecimal digits, so 255 reads 0x000000ff. The
        // description is inserted last, so a percent sign inside it is not taken for a
        // placeholder.
        m_deviceError = OverviewTranslate("Device error %1, detail 0x%2: %3")
                            .arg(number)
                            .arg(detail, 8, 16, QLatin1Char('0'))
                            .arg(CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(
                                identification, timestamp, detail));
    }
    // Visibility follows the kept text and not the lamp, which is what lets an unacknowledged
    // error outlast the lamp.
    const bool shown = !m_deviceError.isEmpty();
    ui->labelDeviceError->setText(m_deviceError);
    ui->labelDeviceError->setVisible(shown);
    ui->btnAcknowledgeError->setVisible(shown);
    if (m_errorLamp)
        m_errorLamp->setToolTip(m_deviceError);
}

void DeviceOverview::acknowledgeDeviceError()
{
    // Acknowledged for the measurement pages too.
    if (const auto device = Devices::utils::GetDevice(
            Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules)))
        device->acknowledgeErrorReport();
    // Called directly so that the text also goes when no device is found. If the device's signal
    // has already led to forgetDeviceError, the second run changes nothing.
    forgetDeviceError();
}

void DeviceOverview::forgetDeviceError()
{
    // Must come before updateDeviceError, which would otherwise find the same lit error
    // unacknowledged and show it again. With the lamp out there is nothing to remember, since
    // updateDeviceError clears the acknowledgement then anyway.
    if (m_errorLamp && m_errorLamp->isSet())
        m_acknowledgedError = m_shownError;
    m_deviceError.clear();
    updateDeviceError();
}

// Rebuilds each subscription that depends on the connection: error answer, acknowledgement signal,
// connection status, ended held test and link state. It may run many times, so each old
// subscription is replaced or disconnected before the page is refreshed.
void DeviceOverview::watchConnection()
{
    const QPointer<DeviceOverview> self(this);
    m_errorMessage = std::make_unique<Widgets::Frame::ProtocolMessage>(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_error")), this, [self] {
            if (self)
                self->updateDeviceError();
        });
    // The device of this connection: an error acknowledged on a measurement page goes here too.
    QObject::disconnect(m_deviceAcknowledgement);
    if (const auto device = Devices::utils::GetDevice(
            Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules)))
        m_deviceAcknowledgement = connect(device.get(), &Devices::Device::errorReportAcknowledged,
                                          this, &DeviceOverview::forgetDeviceError);
    updateDeviceError();

    const QString connection = Widgets::Frame::ReadText(
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "connection"));
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // Dropped before the checks, so that a device that names no connection does not keep following
    // the status of the former one.
    m_connectionStatus.reset();
    QString status;
    if (!connection.isEmpty() && appConfig) {
        status = appConfig->getPathFromPathElements({connection, QStringLiteral("status")});
        m_connectionStatus =
            DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(status, true, false);
        m_connectionStatus->connectUpdateHandler<QString>([self](const QString &text) {
            // Acts only when the established state flips. A change between two states that both
            // count as not established leaves the page as it is.
            if (!self || OverviewEstablished(text) == self->m_connected)
                return;
            self->m_connected = !self->m_connected;
            self->showConnectionState();
            self->showLastValues();
        });
        // Activated after the handler is in place, so that no update can arrive without a
        // receiver.
        m_connectionStatus->setActive(true);
    }
    m_endedHeldTest.reset();
    const QString endedHeldTest = Measurement::Manual::EndedHeldTestPath(*this);
    if (!endedHeldTest.isEmpty()) {
        m_endedHeldTest =
            DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(endedHeldTest, true, false);
        m_endedHeldTest->connectUpdateHandler<QString>([self](const QString &) {
            if (self)
                self->showEndedHeldTest();
        });
        m_endedHeldTest->setActive(true);
    }
    // Read once directly too, so that a message from the former connection disappears even when
    // the new one has no such path.
    showEndedHeldTest();
    // A connection that stays up while its link is opened again, or that carries another test
    // set now, reaches nothing of this one: its lamps are unknown until the link is back.
    m_linkBindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
    for (const QString &path :
         {Measurement::Manual::LinkStatePath(*this), Measurement::Manual::LinkSerialPath(*this)}) {
        if (!path.isEmpty())
            m_linkBindings->addBinding<QString>(
                [self](const QString &) {
                    if (self)
                        self->showLinkReach();
                },
                path);
    }
    // Takes the status as it stands now, in case no notification has come yet. If activating the
    // follower already delivered it, the handler has updated m_connected and the values, and
    // changed is false here.
    const bool connected = OverviewEstablished(Widgets::Frame::ReadText(status));
    const bool changed = connected != m_connected;
    m_connected = connected;
    // Runs even when the state is the same, because another connection can differ in link reach or
    // readiness.
    showConnectionState();
    if (changed)
        showLastValues();
}

// Lamps depend on two conditions: they are visible while the connection is established, and their
// state counts as known while the link reaches this test set. A connected device with an unreached
// link therefore shows its lamps as unknown.
void DeviceOverview::showConnectionState()
{
    ui->labelDisconnected->setVisible(!m_connected);
    for (Widgets::StatusBit *lamp : qAsConst(m_lamps))
        lamp->setVisible(m_connected);
    showLinkReach();
    // Without a connection the device's readiness is unknown, not "not ready".
    const bool notReady = m_connected && m_readyLamp && !m_readyLamp->isSet();
    ui->labelWarningIcon->setVisible(notReady);
    ui->labelWarning->setVisible(notReady);
}

void DeviceOverview::showLinkReach()
{
    const bool reached =
        Measurement::Manual::ReachOf(*this) == Measurement::Manual::LinkReach::Reached;
    for (Widgets::StatusBit *lamp : qAsConst(m_lamps))
        lamp->setKnown(reached);
}

// Writes one caption with its value. Plain notifications skip a label that is not visible, which
// includes labels on a hidden page; showLastValues passes forced to catch up on those.
void DeviceOverview::updateValueLabel(const QString &key, const QString &text, const bool &forced)
{
    const auto row = m_valueLabels.constFind(key);
    if (row == m_valueLabels.cend())
        return;
    QLabel *label = row.value().first;
    // The environment is measured now; the versions stay the device's.
    const bool unknown = !m_connected && OverviewEnvironmentKeys().contains(key);
    if (label->isVisible() || forced)
        label->setText(getValueCaption(key).replace(QLatin1String("%1"),
                                                    unknown ? OverviewTranslate("unknown") : text));
}

QString DeviceOverview::refusedSerialPath() const
{
    return Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                                Devices::RefusedSerialAttribute);
}

// An empty attribute means that no serial was refused and hides the message. Reading the path
// again here lets retranslateUi use the same method to renew the text in another language.
void DeviceOverview::showRefusedSerial()
{
    const QString serial = Widgets::Frame::ReadText(refusedSerialPath());
    ui->labelSerialRefused->setText(
        serial.isEmpty()
            ? QString()
            : OverviewTranslate("The test set reports the serial number \"%1\", which cannot "
                                "name a test set: no measurement runs on it. A serial number "
                                "holds 1 to 64 letters, digits, '-' or '_'.")
                  .arg(serial));
    ui->labelSerialRefused->setVisible(!serial.isEmpty());
}

void DeviceOverview::showEndedHeldTest()
{
    const QString serial = Widgets::Frame::ReadText(Measurement::Manual::EndedHeldTestPath(*this));
    // Shown only if the ended test belongs to another test set: when the attribute names this
    // device's own serial, the message would not apply.
    const bool shown = !serial.isEmpty() && serial != getDeviceIdentification();
    // The text contains "%1" twice; a single arg call replaces both with the serial.
    ui->labelHeldTestEnded->setText(
        shown ? OverviewTranslate("The held test on the test set %1 was ended: its connection "
                                  "carries this test set now. The test set %1 was not told to "
                                  "stop: switch its high voltage off with the HV button on its "
                                  "safety box.")
                    .arg(serial)
              : QString());
    ui->labelHeldTestEnded->setVisible(shown);
}

// The form's own retranslateUi puts back the texts of the form, so the ones built at run time have
// to be written after it. Folder and file are taken from the tooltips, which keep the paths the
// labels were made from.
void DeviceOverview::retranslateUi()
{
    ui->retranslateUi(this);
    showRefusedSerial();
    showEndedHeldTest();
    showLastValues();
    updateStorageButton();
    showDataFolder(ui->lblDataStoragePath->toolTip());
    showStorageFile(ui->lblDataStorageFilePath->toolTip());
}

// Reads the attributes directly and forces the write, so it works before the page is visible. It
// also has to run when m_connected changes, because that switches the environment readings between
// value and "unknown" without any new reading.
void DeviceOverview::showLastValues()
{
    for (auto row = m_valueLabels.cbegin(); row != m_valueLabels.cend(); ++row)
        updateValueLabel(row.key(), Widgets::Frame::ReadText(row.value().second), true);
}

// The base class handles the new size first; then both path labels are fitted again from the paths
// in their tooltips, not from the text shown, which may already be shortened.
void DeviceOverview::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    showDataFolder(ui->lblDataStoragePath->toolTip());
    showStorageFile(ui->lblDataStorageFilePath->toolTip());
}

void DeviceOverview::showEvent(QShowEvent *event)
{
    // The base announces the shown state to the layout framework.
    Shared::Layout::LayoutElementWidget::showEvent(event);
    // Readings that came while the page was hidden.
    showLastValues();
    // Not inside the show: the box's own event loop may see the overview go.
    if (m_safetyRulesPending)
        QMetaObject::invokeMethod(
            this, [this] { confirmSafetyRules(); }, Qt::QueuedConnection);
}

void DeviceOverview::confirmSafetyRules()
{
    // Several shows can queue several calls before the first one runs; the later ones find the
    // flag cleared and return. If the page was hidden again in the meantime, the flag stays set
    // and the next showEvent asks.
    if (!m_safetyRulesPending || !isVisible())
        return;
    // Cleared before exec, whose event loop can deliver another showEvent that would otherwise
    // queue a second box.
    m_safetyRulesPending = false;
    // The overview's child on the heap: destroyed with the overview, it ends its loop.
    const QPointer<QMessageBox> box = new OverviewAnsweredOnlyBox(this);
    box->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(getContext()));
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(OverviewTranslate("Confirm safety rules"));
    QPushButton *ok = box->addButton(OverviewTranslate("OK"), QMessageBox::AcceptRole);
    CommonDRELM::ApplyMessageBoxButtonStyle(ok);
    box->setDefaultButton(ok);
    box->setText(OverviewTranslate(
        "Please read the follow safety rules carfully and confirm then with the button!"));
    box->setInformativeText(
        QStringLiteral("%1\n%2\n%3\n%4\n%5")
            .arg(OverviewTranslate("1. Disconnect power cable and discharge all high-voltage "
                                   "capacitors before testing."),
                 OverviewTranslate("2. Protect against re-energizing."),
                 OverviewTranslate("3. Confirm absence of voltage."),
                 OverviewTranslate("4. Ground all phases."),
                 OverviewTranslate("5. Cover or shield adjacent energized parts.")));
    box->exec();
    // If the overview was destroyed during exec, its child box went with it and the QPointer is
    // null, so this deletes nothing. No member may be used after exec for the same reason.
    delete box.data();
}

} // namespace LayoutElements
