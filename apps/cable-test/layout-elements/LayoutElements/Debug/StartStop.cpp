/*
 * Sends start and stop requests for a device and enables the buttons according to its status bits.
 * A timer polls the bits through cached attributes, and nothing is enabled or disabled until all
 * of them have been found. Each button carries its request type as a dynamic property, so one slot
 * serves them all.
 */
#include "StartStop.h"

#include "ui_StartStop.h"

#include <LayoutElements/ModeSelection.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPushButton>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<StartStop>
    StartStopRegistration({QStringLiteral("StartStop")});

// Each name is both the key in m_statusAttributes and the last element of the attribute's path, so
// the strings must match the names in the response context.
const QStringList &StartStopStatusNames()
{
    static const QStringList names{QStringLiteral("done"), QStringLiteral("idle"),
                                   QStringLiteral("hv_on"), QStringLiteral("emergency_break"),
                                   QStringLiteral("key_switch")};
    return names;
}

} // namespace

StartStop::StartStop(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::StartStop>())
{
    ui->setupUi(this);

    // The embedded element gets a copy of this element's orientation in which only the name
    // differs.
    Shared::Layout::Orientation modeOrientation(orientation);
    modeOrientation.elementName = QStringLiteral("ModeSelection");
    auto *modeSelection = new ModeSelection(context, modeOrientation);
    // Adding the widget to the layout gives it a parent, which then owns and deletes it.
    ui->horizontalLayoutModeSelection->addWidget(modeSelection);

    m_timer.setInterval(150);
    connect(&m_timer, &QTimer::timeout, this, &StartStop::onRefreshStatus);
    for (QPushButton *button :
         {ui->btnStop, ui->btnCalibrate, ui->btnMeasurement, ui->btnManualTrigger})
        connect(button, &QPushButton::clicked, this, &StartStop::onButtonClick);

    ui->btnStop->setProperty("measure_type", QStringLiteral("stop"));
    ui->btnCalibrate->setProperty("measure_type", QStringLiteral("calibration"));
    ui->btnMeasurement->setProperty("measure_type", QStringLiteral("measurement"));
    ui->btnManualTrigger->setProperty("measure_type", QStringLiteral("manual_trigger"));

    // The null entries have to be inserted before the lookup, which walks over the existing keys;
    // an empty hash would count as complete.
    for (const QString &name : StartStopStatusNames())
        m_statusAttributes.insert(name, nullptr);
    lookUpStatusAttributes();
    m_timer.start();
}

StartStop::~StartStop() = default;

bool StartStop::lookUpStatusAttributes()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString pathTemplate = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, QStringLiteral("device_status"),
        QStringLiteral("status_bits"), QStringLiteral("%1"));
    bool complete = true;
    for (auto entry = m_statusAttributes.begin(); entry != m_statusAttributes.end(); ++entry) {
        // An attribute once found is kept, so later ticks query the repository only for those
        // still missing.
        if (entry.value())
            continue;
        if (appConfig)
            entry.value() = appConfig->getAttributesQueryInterface()->getAttribute(
                pathTemplate.arg(entry.key()));
        complete = complete && entry.value();
    }
    return complete;
}

void StartStop::onRefreshStatus()
{
    // Until the lookup is complete the buttons keep their present state; the next tick tries
    // again.
    if (!lookUpStatusAttributes())
        return;
    const auto bit = [this](const char *name) {
        const auto attribute = m_statusAttributes.value(QLatin1String(name));
        return attribute && attribute->getValue<bool>(false);
    };
    // With "idle", "emergency_break" and "key_switch" set and "hv_on" clear, manual trigger and
    // calibration are enabled. Once "hv_on" is set too, calibration is disabled and measurement
    // enabled instead. The stop button is left alone here.
    const bool ready = bit("done") || bit("idle");
    const bool safe = bit("emergency_break") && bit("key_switch");
    const bool highVoltage = bit("hv_on");
    ui->btnManualTrigger->setEnabled(ready);
    ui->btnCalibrate->setEnabled(ready && safe && !highVoltage);
    ui->btnMeasurement->setEnabled(ready && safe && highVoltage);
}

void StartStop::onButtonClick()
{
    // sender() is null when the slot is called directly rather than by a signal; no request is
    // written then. A click on the calibration button sends an object with "type" set to
    // "calibration".
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // The connection is looked up anew for every request.
    Widgets::Frame::WriteRequest(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("start_stop_measurement")),
        QJsonObject{{QStringLiteral("type"), button->property("measure_type").toString()}},
        QJsonDocument::Indented);
}

void StartStop::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Debug
