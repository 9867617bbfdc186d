/*
 * Shows voltage, leakage current and the isolation resistance computed from them while the device
 * measures leakage current. A watcher on the device mode decides whether a second watcher, on the
 * acquisition, exists, and that one starts and stops the timer whose ticks read the values. A
 * change of mode first stops the timer and releases the acquisition watcher, so no values are read
 * in other modes. The last values stay visible after an acquisition and are cleared when the
 * leakage mode is entered again.
 */
#include "DacLeakageCurrentResultWidget.h"

#include "ui_DacLeakageCurrentResultWidget.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Widgets/LabeledNumericLabel.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/Fonts.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/NumericLabel.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace LayoutElements::Measurement {

namespace {

// Works through its constructor alone, which registers the class under this name during static
// initialisation.
const Shared::Layout::LayoutElementSelfRegistration<DacLeakageCurrentResultWidget>
    LeakageCurrentResultRegistration({QStringLiteral("DacLeakageCurrentResultWidget")});

// The language is fetched by a function on each use, so a converter kept for the element's
// lifetime follows a change of language.
std::unique_ptr<Utilities::Conversion::NamedConverter>
LeakageResultConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &name)
{
    return std::make_unique<Utilities::Conversion::NamedConverter>(
        context, name, [] { return qApp->property("current_language").toLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
}

// The rows take values in the input prefix of their unit (the voltage's is kilo); the element's
// values carry none.
void ShowLeakageResultValue(CommonDRELM::Widgets::LabeledNumericLabel &row, const double &value)
{
    Utilities::Widgets::NumericLabel *label = row.getValueLabel();
    // With kilo as the label's input prefix, 20000 V is handed over as 20; without the conversion
    // the row would be off by the prefix.
    label->setValue(Shared::Conversion::UnitConversion::ConvertValueToTargetPrefix(
        value, Shared::Conversion::UnitConversion::NoPrefix, label->getInputPrefix()));
}

} // namespace

DacLeakageCurrentResultWidget::DacLeakageCurrentResultWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Ui::DacLeakageCurrentResultWidget>())
    , voltageConverter(
          LeakageResultConverter(context, QStringLiteral("DrelmHighVoltageConversion")))
    , currentConverter(LeakageResultConverter(context, QStringLiteral("DrelmCurrentConversion")))
{
    ui->setupUi(this);
}

// Defined here because deleting the form through unique_ptr needs its complete type, which the ui
// header included above provides.
DacLeakageCurrentResultWidget::~DacLeakageCurrentResultWidget() = default;

void DacLeakageCurrentResultWidget::initializeUi()
{
    // Only prepared here; the timer runs only while an acquisition does.
    updateTimer.setInterval(200);
    // UniqueConnection keeps a repeated initialisation from reading the values twice per tick.
    connect(&updateTimer, &QTimer::timeout, this, &DacLeakageCurrentResultWidget::onValueUpdate,
            Qt::UniqueConnection);

    // QT_TR_NOOP only marks the captions for translation. The table keeps the source texts, and
    // the lookup happens in the lambda below.
    const struct
    {
        CommonDRELM::Widgets::LabeledNumericLabel *row;
        const char *converter;
        const char *caption;
    } rows[] = {
        {ui->wVoltage, "DrelmHighVoltageConversion", QT_TR_NOOP("Voltage:")},
        {ui->wCurrent, "DrelmCurrentConversion", QT_TR_NOOP("Leakage current:")},
        {ui->wIsolationResistance, "DrelmIsolationResistanceConversion",
         QT_TR_NOOP("Isolation resistance:")},
    };
    for (const auto &row : rows) {
        // The lambda outlives the local table, so it captures the pointer to the string literal,
        // which lasts for the whole program, and not the row.
        const char *caption = row.caption;
        row.row->initialize(getContext(), QLatin1String(row.converter),
                            [caption] {
                                return QCoreApplication::translate(
                                    "LayoutElements::Measurement::DacLeakageCurrentResultWidget",
                                    caption);
                            },
                            {});
        Shared::Widgets::ChangeBoldFlagOfWidgetFont(row.row->getCaptionLabel(), false);
    }

    const QString modePath =
        responsePath({QStringLiteral("device_status"), QStringLiteral("device_mode")});
    deviceModeWrapper =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(modePath, true, false);
    const QPointer<DacLeakageCurrentResultWidget> self(this);
    deviceModeWrapper->connectUpdateHandler<QString>(
        std::function<void(const QString &)>([self](const QString &mode) {
            if (self)
                self->onDeviceModeChanged(mode);
        }));
    deviceModeWrapper->setActive(true);
    // Takes the mode that is already set, without waiting for a change. If the watcher reports the
    // same mode too, the comparison in onDeviceModeChanged drops it.
    onDeviceModeChanged(Widgets::Frame::ReadText(modePath));
}

void DacLeakageCurrentResultWidget::onDeviceModeChanged(const QString &mode)
{
    const auto converted = CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(mode);
    // Compares converted modes, so a repeated report does not clear the rows or restart the
    // watcher in the middle of a measurement.
    if (converted == deviceMode)
        return;
    deviceMode = converted;
    // Done for every change, also into the leakage mode, so each start begins with a stopped timer
    // and no watcher.
    updateTimer.stop();
    acquisitionWrapper.reset();
    if (deviceMode == CommonDRELM::DAC::LeakageCurrentMeasurementMode)
        startLeakageCurrentMonitoring();
}

void DacLeakageCurrentResultWidget::startLeakageCurrentMonitoring()
{
    // Results of an earlier measurement must not stand there as if they belonged to the coming
    // one.
    for (auto *row : {ui->wVoltage, ui->wCurrent, ui->wIsolationResistance})
        row->getValueLabel()->label()->setText(QString());
    acquisitionWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        responsePath({QStringLiteral("start_acquisition")}), true, false);
    const QPointer<DacLeakageCurrentResultWidget> self(this);
    // Serves only for comparison in the handler and is never dereferenced, so it may outlast the
    // watcher it points to.
    const Utilities::NotificationWrapper *watcher = acquisitionWrapper.get();
    acquisitionWrapper->connectUpdateHandler<bool>(
        std::function<void(const bool &)>([self, watcher](const bool &acquiring) {
            // A released watcher may still deliver until it is deleted.
            if (!self || self->acquisitionWrapper.get() != watcher)
                return;
            if (acquiring)
                self->updateTimer.start();
            else
                self->updateTimer.stop();
        }));
    // The handler is in place before the watcher becomes active, so the first report can already
    // start the timer.
    acquisitionWrapper->setActive(true);
}

// Reads both values on each tick, shows them and derives the resistance.
void DacLeakageCurrentResultWidget::onValueUpdate()
{
    // The attribute holds microampere.
    const double current =
        Widgets::Frame::ReadValue(
            responsePath({QStringLiteral("device_status"), QStringLiteral("leakage_current")}))
            .toDouble() *
        1e-6;
    const double voltage = Widgets::Frame::ReadValue(responsePath({QStringLiteral("device_status"),
                                                                   QStringLiteral("voltage")}))
                               .toDouble();
    // Without current there is nothing to divide by. All three rows keep their last values, the
    // voltage too.
    if (qFuzzyIsNull(current))
        return;
    ShowLeakageResultValue(*ui->wVoltage, voltage);
    ShowLeakageResultValue(*ui->wCurrent, current);
    const auto noPrefix = Shared::Conversion::UnitConversion::NoPrefix;
    // Only the resistance uses the clipped values; the rows above show voltage and current as
    // read.
    const double clippedVoltage = voltageConverter->clipValueToRange(voltage, noPrefix);
    const double clippedCurrent = currentConverter->clipValueToRange(current, noPrefix);
    // With 20000 V and an attribute of 50, the current is 0.00005 A and the resistance 400000000
    // ohms, if clipping changes neither. A zero divisor gives infinity or NaN in floating point,
    // which the test below turns into "n/a".
    const double resistance = clippedVoltage / clippedCurrent;
    // A current that clipping turns into 0 gives no resistance.
    if (qFuzzyIsNull(clippedCurrent) || !std::isfinite(resistance))
        ui->wIsolationResistance->getValueLabel()->label()->setText(tr("n/a"));
    else
        ShowLeakageResultValue(*ui->wIsolationResistance, resistance);
}

void DacLeakageCurrentResultWidget::retranslateUi()
{
    // Tolerates a call before setupUi. The row captions are not touched here, since they come from
    // the functions given to the rows.
    if (ui && ui->lblCaption)
        ui->retranslateUi(this);
}

// Paths start at the response context, so mode, acquisition and values are all read from the same
// side of the device's data.
QString DacLeakageCurrentResultWidget::responsePath(const QStringList &elements) const
{
    return Widgets::Frame::ContextPath(getResponseContext(), Shared::GuiContexts::Modules,
                                       elements);
}

} // namespace LayoutElements::Measurement
