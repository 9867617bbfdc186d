/*
 * Offers the inputs for a TDR measurement, namely estimated length, velocity and external input,
 * and shows the current distance as length and as time. The constructor only creates the form;
 * initializeUi binds it, presets the velocity and starts the timer. From then on the distance
 * labels are polled: each tick reads the sample count, the device's frequency and the velocity in
 * the edit. The external input works by notification instead, with clicks going to the request
 * context and the check box following the response context.
 */
#include "TDRControl.h"

#include "ui_TDRControl.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<TDRControl>
    TDRControlRegistration({QStringLiteral("TDRControl")});

const char *const cTdrControlLengthProperty = "l";
const char *const cTdrControlVelocityProperty = "v";
// The distance labels are refreshed four times a second.
constexpr int cTdrControlDisplayIntervalMs = 250;

} // namespace

TDRControl::TDRControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::TDRControl>())
{
    ui->setupUi(this);
}

TDRControl::~TDRControl() = default;

// The edits are initialised before presetVelocityFromCurrentCable, which sets a value in one of
// them. The timer starts last, when everything its handler reads is in place.
void TDRControl::initializeUi()
{
    bindExternInput();

    // Adds "tdr" to the device's module context. The same object serves as request and response
    // context, so the edits read and write in one place.
    const auto tdrContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getDeviceContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                                {Shared::GuiContexts::Modules, {QStringLiteral("tdr")}}});
    ui->wEstimatedLength->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                          QStringLiteral("tdr_estimated_length"),
                                          QStringLiteral("DrelmTdrDistanceConversion"), false,
                                          false, 0, 0);
    ui->wVelocity->initialize<double>(
        tdrContext, tdrContext, Shared::GuiContexts::Modules, QStringLiteral("tdr_velocity"),
        QStringLiteral("DrelmTdrVelocityConversion"), false, false, 0.0, 0.0);
    presetVelocityFromCurrentCable();
    buildMenus();

    m_currentDistance = std::make_shared<Utilities::AttributeWrapper>(
        Widgets::Tdr::TdrAttributePath(*this, "tdr_current_distance"),
        Bramlet::Notification::AnyUpdatePoint);
    connect(&m_displayTimer, &QTimer::timeout, this, &TDRControl::onCurrentDisplayUpdate);
    m_displayTimer.start(cTdrControlDisplayIntervalMs);
}

void TDRControl::bindExternInput()
{
    // Read once, when the form is initialised. A missing value counts as false and hides the check
    // box, and no notification is set up in that case.
    const bool available =
        Widgets::Frame::ReadValue(
            Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                   "hardware_status", "extern_input_available"))
            .toBool();
    if (!available) {
        ui->chkExternCSelection->hide();
        return;
    }
    const QString responsePath = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, "use_extern_c_input");
    m_externInput =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(responsePath, true, false);
    // The handler holds a guarded pointer instead of this. The wrapper is deleted later and could
    // still deliver an update when the check box is already gone.
    const QPointer<QCheckBox> box(ui->chkExternCSelection);
    m_externInput->connectUpdateHandler<bool>([box](const bool &checked) {
        if (!box)
            return;
        const Utilities::ScopedSignalBlocker blocker(box.data());
        box->setChecked(checked);
    });
    // Activated once the handler is connected, so no update arrives without a receiver.
    m_externInput->setActive(true);
    {
        const Utilities::ScopedSignalBlocker blocker(ui->chkExternCSelection);
        // Shows the state already present in the response, so the box does not depend on a first
        // notification.
        ui->chkExternCSelection->setChecked(Widgets::Frame::ReadValue(responsePath).toBool());
    }
    ui->chkExternCSelection->show();
}

// Takes the velocity of the currently selected cable once, at start-up. If no cable is selected,
// the entry is not found or it parses to a default cable, the edit is left as it is.
void TDRControl::presetVelocityFromCurrentCable()
{
    using CommonDRELM::Entries::Cable::CableV1;
    const QString current =
        Widgets::Frame::ReadText(Widgets::Tdr::CatalogAttributePath(*this, "cable", "current"));
    Utilities::DataEntryMonitor monitor;
    if (current.isEmpty() ||
        !monitor.initializeEntryMonitor(CableV1::Category(), CommonDRELM::StorageEntryName, {}))
        return;
    const auto element = monitor.getElement(current);
    if (!element)
        return;
    const auto cable = ::Analysis::utils::ParseElementAs<CableV1>(element);
    if (cable.isDefault())
        return;
    double velocity = cable.value(CableNames::Velocity);
    // A cable without a velocity gets 168.0, which is also one of the menu's values. Zero would
    // make onCurrentDisplayUpdate show a distance of 0.
    if (velocity == 0.0)
        velocity = 168.0;
    ui->wVelocity->setValue<double>(velocity);
}

// The number travels with each action as a property, so the handlers need not parse the caption.
// The length 500, for example, gives the caption "500 m", the object name "length500" and the
// property value 500.
void TDRControl::buildMenus()
{
    auto *lengthMenu = new QMenu(this);
    for (const int length : {500, 1000, 2000, 5000, 10000}) {
        auto *action = new QAction(QStringLiteral("%1 m").arg(length), this);
        action->setObjectName(QStringLiteral("length%1").arg(length));
        action->setProperty(cTdrControlLengthProperty, length);
        lengthMenu->addAction(action);
    }
    connect(lengthMenu, &QMenu::triggered, this, &TDRControl::onLengthTriggered);
    ui->tbPredefinedLengthValues->setMenu(lengthMenu);

    auto *velocityMenu = new QMenu(this);
    for (const double velocity : {145.0, 165.0, 168.0, 180.0, 190.0}) {
        auto *action = new QAction(QStringLiteral("%1 m/µs").arg(velocity), this);
        action->setObjectName(QStringLiteral("velocity%1").arg(velocity));
        action->setProperty(cTdrControlVelocityProperty, velocity);
        velocityMenu->addAction(action);
    }
    connect(velocityMenu, &QMenu::triggered, this, &TDRControl::onVelocityTriggered);
    ui->tbPredefinedVelocityValues->setMenu(velocityMenu);
}

void TDRControl::onLengthTriggered(QAction *action)
{
    ui->wEstimatedLength->setValue<int>(action->property(cTdrControlLengthProperty).toInt());
}

void TDRControl::onVelocityTriggered(QAction *action)
{
    ui->wVelocity->setValue<double>(action->property(cTdrControlVelocityProperty).toDouble());
}

void TDRControl::onCurrentDisplayUpdate()
{
    // Without a valid attribute the count is 0, as for a distance of zero.
    const qint64 samples = m_currentDistance && m_currentDistance->isValid()
                               ? m_currentDistance->getValue<qint64>()
                               : 0;
    const double velocity = ui->wVelocity->getValue<double>();
    // Taken on every tick: the device reports its frequency some time after it connected.
    const double frequency = Widgets::Tdr::DeviceSampleFrequency(*this);
    // qFuzzyCompare works relative to its operands and is no use against 0, so both sides are
    // shifted by 1. A velocity of 0 compares 1.0 with 1.0 and matches; 145 compares 146.0 with 1.0
    // and does not.
    const bool zeroVelocity = qFuzzyCompare(1.0 + velocity, 1.0);
    const double distance =
        zeroVelocity ? 0.0 : Widgets::Tdr::CableLength(double(samples), frequency, velocity);
    // Samples divided by samples per second give seconds, and 1e6 turns them into microseconds:
    // 1000 samples at 100 MHz are 10 µs, shown as "10.00 µs". A zero velocity blanks this to 0
    // together with the distance.
    const double delay = zeroVelocity ? 0.0 : double(samples) / frequency * 1e6;
    ui->lblDistance->setText(
        QCoreApplication::translate("LayoutElements::TDRControl", "%1 m").arg(distance, 0, 'f', 1));
    ui->lblDistanceTime->setText(
        QCoreApplication::translate("LayoutElements::TDRControl", "%1 µs").arg(delay, 0, 'f', 2));
}

// Runs on the operator's click and writes the request only. The handler set up in bindExternInput
// later sets the box to what the response reports, which may differ from the click.
void TDRControl::on_chkExternCSelection_clicked(bool checked)
{
    Widgets::Frame::WriteValue(Widgets::Frame::getRequestContextPath(
                                   *this, Shared::GuiContexts::Modules, "use_extern_c_input"),
                               QVariant(checked));
}

void TDRControl::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements
