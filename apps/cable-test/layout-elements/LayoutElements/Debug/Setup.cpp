/*
 * Shows and edits four measurement parameters of a device. Operator input goes one way, from the
 * slots and edit setters into the request context, while reported values come back through
 * bindings that set the spin boxes with their signals blocked, so that showing a value does not
 * request it again. The stored hardware answer narrows the ranges of the controls, once at
 * construction and again at each notification. Protocol paths hang on the connection path read in
 * the constructor, which therefore has to be read before any of them is built.
 */
#include "Setup.h"

#include "HardwareParameter.h"
#include "ui_Setup.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cmath>
#include <limits>

namespace LayoutElements::Debug {

namespace {

// Constructed during static initialization, which is why nothing else in these sources has to
// mention the registration object.
const Shared::Layout::LayoutElementSelfRegistration<Setup>
    SetupRegistration({QStringLiteral("Setup")});

// Microseconds per unit of a sample-time prefix; 0 for a prefix the element does not know.
double SetupMicrosecondsPerUnit(const QString &prefix)
{
    // Compares with the micro sign U+00B5 only; the Greek letter mu, U+03BC, looks the same but
    // falls through to 0.
    if (prefix == QString(QChar(0x00B5)))
        return 1.0;
    if (prefix == QLatin1String("m"))
        return 1000.0;
    // An absent "si_prefix" also arrives as an empty string and so counts as whole seconds: a
    // value of 2 becomes 2000000 µs.
    if (prefix.isEmpty())
        return 1000000.0;
    // Zero is a marker rather than a factor; onHardwareParameter() tests for it before it
    // multiplies, so an unknown prefix leaves the maximum as it was.
    return 0.0;
}

} // namespace

// The order of the steps matters: the form comes first, then the connection path, then the edits
// and bindings, then the limits from the stored answer, and last the requested values, so that
// these are set within the limits already applied.
Setup::Setup(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::Setup>())
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
{
    // The generated code also connects the on_<object>_<signal> slots by name. From here on a
    // changed spin box value is written to the request context unless the signals of the box are
    // blocked.
    ui->setupUi(this);
    showStatus(Widgets::Frame::DeactivatedIcon());

    // Landscape unless the application widget is at most as wide as it is high; landscape too
    // without one.
    const QWidget *application = orientation.container.data();
    // The height test keeps the division away from zero. A window of 1080 x 1920 gives 0.56 and
    // one of 1000 x 1000 gives 1.0, both portrait; 1920 x 1080 gives 1.78 and stays landscape.
    if (application && application->height() > 0 &&
        double(application->width()) / application->height() <= 1.0)
        applyPortraitArrangement();

    // protocolPath() reads this member, so it must be set before bindResponses() and before the
    // stored hardware answer is looked up.
    m_connectionPath = Widgets::Frame::ReadText(
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "connection"));
    bindEdits();
    bindResponses();

    // Applies an answer that was stored before this element existed. Text that is not a JSON
    // object only logs a warning and leaves the ranges of the form in place.
    onHardwareParameter(Widgets::Frame::ReadText(protocolPath("get_hardware_parameter")));

    // These two boxes start from the request context, with 0 where nothing is configured; the
    // edits get their contexts in bindEdits().
    const std::pair<const char *, QSpinBox *> requested[] = {{"attenuator_index", ui->sbGain},
                                                             {"trigger_level", ui->sbTriggerLevel}};
    for (const auto &[attribute, spinBox] : requested) {
        const int value = DacUtils::ReadConfigurationValue<int>(
            Utilities::GetAppConfigRepositoryInterface(),
            Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules, attribute),
            0);
        // The blocker keeps this initial display from being written back as if the operator had
        // changed the value.
        if (value != spinBox->value()) {
            const Utilities::ScopedSignalBlocker blocker(spinBox);
            spinBox->setValue(value);
        }
    }
}

// Defined here because destroying the unique_ptr needs the complete type Ui::Setup, which the
// header only declares.
Setup::~Setup() = default;

void Setup::applyPortraitArrangement()
{
    // Caption and control alternate in this list, and the column flips between 0 and 1 with each
    // entry: trigger level lands at (2,0) and (2,1), sample time at (3,0) and (3,1). A new entry
    // must keep this pairing.
    const std::pair<QWidget *, int> moved[] = {{ui->lblTriggerLevel, 2},
                                               {ui->sbTriggerLevel, 2},
                                               {ui->lblSampleTime, 3},
                                               {ui->wSampleTime, 3}};
    int column = 0;
    for (const auto &[widget, row] : moved) {
        // Removing takes the widget out of the layout without deleting it or changing its parent,
        // so it can be added again at its new cell.
        ui->gridLayout->removeWidget(widget);
        ui->gridLayout->addWidget(widget, row, column);
        column = 1 - column;
    }
}

void Setup::bindEdits()
{
    // The request receives the text with unit of the committed value, never a bare number. The
    // text is the converter's for that value: an edit clamped to its limit hands on the limit
    // while its field may still hold what was typed.
    const auto textSetter = [](Utilities::Widgets::NumericLineEdit *edit,
                               const QString &requestPath) {
        // The setter is stored and may outlive this scope, so it captures the path by value and
        // the edit through a guarded pointer. If the edit is gone, or the value is not a number,
        // the text is written as it was passed.
        const QPointer<Utilities::Widgets::NumericLineEdit> guard(edit);
        return [guard, requestPath](const QString &text, const QVariant &value) {
            bool number = false;
            const double committed = value.toDouble(&number);
            Widgets::Frame::WriteValue(
                requestPath,
                QVariant(guard && number ? guard->getConverter().convertValue(committed) : text));
        };
    };
    const auto modules = Shared::GuiContexts::Modules;
    ui->wVoltage->initialize<double>(
        getRequestContext(), getResponseContext(), modules, QStringLiteral("target_voltage"),
        QStringLiteral("DrelmHighVoltageConversion"), true, false, 0.0, 0.0);
    ui->wVoltage->setCustomSetter(textSetter(
        ui->wVoltage, Widgets::Frame::getRequestContextPath(*this, modules, "target_voltage")));
    ui->wSampleTime->initialize<int>(getRequestContext(), getResponseContext(), modules,
                                     QStringLiteral("sample_time"),
                                     QStringLiteral("DrelmTdrTimeConversion"), false, false, 0, 0);
    ui->wSampleTime->setCustomSetter(textSetter(
        ui->wSampleTime, Widgets::Frame::getRequestContextPath(*this, modules, "sample_time")));
}

void Setup::bindResponses()
{
    // The handlers reach the widgets through guarded pointers, so a notification that arrives
    // after a widget is gone does nothing.
    const QPointer<Setup> self(this);
    const auto modules = Shared::GuiContexts::Modules;
    const std::pair<const char *, QSpinBox *> shown[] = {{"trigger_level", ui->sbTriggerLevel},
                                                         {"attenuator_index", ui->sbGain}};
    for (const auto &[attribute, box] : shown) {
        const QPointer<QSpinBox> spinBox(box);
        m_bindings->addIdentifiedBinding<int>(
            QLatin1String(attribute),
            std::function<void(const QString &, const int &)>(
                [spinBox](const QString &, const int &value) {
                    if (!spinBox)
                        return;
                    // Without the blocker, setValue() would trigger the valueChanged slot, and a
                    // value reported by the device would be written into the request context.
                    const Utilities::ScopedSignalBlocker blocker(spinBox.data());
                    spinBox->setValue(value);
                }),
            Widgets::Frame::getResponseContextPath(*this, modules, attribute));
    }

    // The stored response is read back as text, the form in which the attribute hands it out.
    const std::pair<const char *, void (Setup::*)(const QString &)> responses[] = {
        {"get_hardware_parameter", &Setup::onHardwareParameter},
        {"set_measurement_parameter", &Setup::updateStatus}};
    for (const auto &[message, handler] : responses) {
        const QString path = protocolPath(message);
        // The notified text is ignored and the path read again. The member pointer is captured
        // with an initializer because a structured binding cannot be captured by its plain name in
        // C++17.
        m_bindings->addBinding<QString>(
            std::function<void(const QString &)>([self, path, handler = handler](const QString &) {
                if (self)
                    (self->*handler)(Widgets::Frame::ReadText(path));
            }),
            path);
    }
}

QString Setup::protocolPath(const char *message) const
{
    // Without a repository the result is an empty path, which the callers pass on unchecked.
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? appConfig->getPathFromPathElements(
                           {m_connectionPath, QStringLiteral("protocol"), QLatin1String(message)})
                     : QString();
}

void Setup::showStatus(const QString &icon)
{
    ui->lblStatus->setPixmap(QPixmap(icon));
}

// The three limits are handled independently: a missing or unusable one keeps its present value
// while the others are still applied.
void Setup::onHardwareParameter(const QString &hwParameter)
{
    const QJsonDocument document = QJsonDocument::fromJson(hwParameter.toUtf8());
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "Setup::onHardwareParameter() the provided hardware parameter string is invalid: "
            << hwParameter;
        return;
    }
    // A missing status reads as an empty string, so such an answer is ignored just like a reported
    // failure, without a log entry.
    const QJsonObject response = document.object();
    if (response.value(QLatin1String("status")).toString() != QLatin1String("success"))
        return;

    const QJsonObject gainRange = response.value(QLatin1String("gain_index_range")).toObject();
    if (gainRange.contains(QLatin1String("maximum_gain_index")) &&
        gainRange.contains(QLatin1String("minimum_gain_index"))) {
        // WholeNumber() returns -1 for anything that is not a whole number, so the test against 0
        // covers both that and negative indices. With 0 and 3 the range becomes 0 to 3; with 0 and
        // 2.5 the maximum reads as -1 and the range stays. The upper bound protects the conversion
        // to int.
        const qint64 minimum =
            HardwareParameter::WholeNumber(gainRange.value(QLatin1String("minimum_gain_index")));
        const qint64 maximum =
            HardwareParameter::WholeNumber(gainRange.value(QLatin1String("maximum_gain_index")));
        // A shown gain outside the new range is clamped and written like an operator's change.
        if (minimum >= 0 && maximum >= minimum && maximum <= std::numeric_limits<int>::max())
            ui->sbGain->setRange(int(minimum), int(maximum));
    }

    const QJsonObject sampleTime = response.value(QLatin1String("maximum_sample_time")).toObject();
    if (sampleTime.contains(QLatin1String("value"))) {
        const qint64 time =
            HardwareParameter::WholeNumber(sampleTime.value(QLatin1String("value")));
        const QString prefix = sampleTime.value(QLatin1String("si_prefix")).toString();
        const double factor = SetupMicrosecondsPerUnit(prefix);
        if (time >= 0 && factor > 0) {
            // The maximum is given in microseconds: value 2 with prefix "m" gives 2 * 1000 = 2000.
            ui->wSampleTime->setMaximum<double>(double(time) * factor);
        } else if (time >= 0) {
            // Reached only with a usable number and an unknown prefix; a negative or fractional
            // time is skipped silently.
            MODULE_LOG().warning()
                << "Setup::onHardwareParameter() unknown prefix of the maximum sample time: "
                << prefix;
        }
    }

    const QJsonObject voltage = response.value(QLatin1String("maximum_high_voltage")).toObject();
    if (voltage.contains(QLatin1String("value"))) {
        const QJsonValue value = voltage.value(QLatin1String("value"));
        // A voltage may have a fractional part, so it does not go through WholeNumber(). -1 marks
        // a value that is not a number, and 0 is accepted as a maximum.
        const double kilovolts = value.isDouble() ? value.toDouble() : -1.0;
        if (kilovolts >= 0)
            ui->wVoltage->setMaximum<double>(kilovolts);
    }
}

void Setup::updateStatus(const QString &response)
{
    const QJsonDocument document = QJsonDocument::fromJson(response.toUtf8());
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "Setup::updateStatus() the provided setup response string is invalid";
        showStatus(Widgets::Frame::ActivatedRedIcon());
        return;
    }
    // Anything but "success" turns the icon red, including an object without a status.
    showStatus(document.object().value(QLatin1String("status")).toString() ==
                       QLatin1String("success")
                   ? Widgets::Frame::ActivatedIcon()
                   : Widgets::Frame::ActivatedRedIcon());
}

void Setup::on_sbGain_valueChanged(int newGain)
{
    // Runs for operator input and also when setRange() clamps the shown gain. The spin boxes write
    // plain numbers, whereas the edits write text with a unit.
    Widgets::Frame::WriteValue(Widgets::Frame::getRequestContextPath(
                                   *this, Shared::GuiContexts::Modules, "attenuator_index"),
                               QVariant(newGain));
}

void Setup::on_sbTriggerLevel_valueChanged(int newTriggerLevel)
{
    Widgets::Frame::WriteValue(
        Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules, "trigger_level"),
        QVariant(newTriggerLevel));
}

void Setup::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Debug
