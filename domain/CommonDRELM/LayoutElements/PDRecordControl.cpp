/*
 * Turns clicks on the two buttons into writes of the device's active attribute and of the
 * recording control attribute, and redraws the panel when the bound attributes change. A recording
 * start reads the settings afresh and either writes its command at once or parks itself in
 * m_options until the options popup is answered or gone. Either way a callback learns whether a
 * command was written, and a measurement coupled to recording switches the device only after a
 * yes. The checked states of the buttons, and a property on the record button, are the state from
 * which updateButtons derives texts and icons, so handlers set them first, with signals blocked,
 * and call it afterwards.
 */
#include "PDRecordControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDRecordControl.h"

#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/Widgets/PDRecordingOptionsPopup.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPropertyAnimation>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDRecordControl>
    RecordControlRegistration({QStringLiteral("PDRecordControl")});

// Key of a dynamic property on btnStartStopRecord. The coupling of measurement and recording is
// kept there, not in a member: onRecordWithMeasurementChanged sets it and recordWithMeasurement
// reads it back.
const char *const RecordWithMeasurementProperty = "recordWithMeasurement";
const QString RecordingActiveStatus = QStringLiteral("recording_active");
const QString RecordingInactiveStatus = QStringLiteral("recording_inactive");
const QString RecordingRefusedStatus = QStringLiteral("recording_refused");

// Formats the local time at the moment of the call, so a file name carries the time at which it is
// built.
QString RecordControlNow(const char *format)
{
    return Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
        QDateTime::currentDateTime(), Shared::Conversion::DateTime::TextDateTimeFormatting,
        QString::fromLatin1(format));
}

// The property is addressed by name and must exist on the circle. No start value is set, so the
// animation runs from whatever the circle shows now, even halfway through an earlier change. The
// circle is the parent, and the animation deletes itself when it stops, so nobody has to keep the
// pointer.
void AnimateRecordingCircle(QObject *circle, const char *property, const QVariant &end,
                            const int &durationMs)
{
    auto *animation = new QPropertyAnimation(circle, property, circle);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->setEndValue(end);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

QString CreateRecordingFileName(const RecordingSettings &settings, const QString &serial,
                                const QString &type, const QString &userDefined,
                                const QString &extension)
{
    const QString date = RecordControlNow("yyyyMMdd");
    const QString time = RecordControlNow("hhmmss");
    QString name = settings.fileNameTemplate;
    // The replacements run one after another over the whole name. The operator's text goes in
    // last, so a placeholder such as %DATE% typed there stays as typed. The template
    // "%TYPE%_%SERIAL%" with type "ABC" and serial "42" gives "ABC_42".
    name.replace(QStringLiteral("%TYPE%"), type)
        .replace(QStringLiteral("%SERIAL%"), serial)
        .replace(QStringLiteral("%DATE%"), date)
        .replace(QStringLiteral("%TIME%"), time)
        .replace(QStringLiteral("%USER_DEFINED%"), userDefined);
    // Runs after the filling, so inserted values are covered too, and before the directory is
    // joined, so the directory's own path is left as it is.
    name = Shared::ReplaceInvalidFilePathCharacters(name, QLatin1Char('_'));
    const QDir directory(settings.dataDirectory);
    QString candidate = directory.absoluteFilePath(name + QLatin1Char('.') + extension);
    // With "a.pdr" and "a (1).pdr" present the result is "a (2).pdr". The path is merely chosen
    // here; no file is created.
    for (int number = 1; QFileInfo::exists(candidate); ++number)
        candidate = directory.absoluteFilePath(name + QStringLiteral(" (%1)").arg(number) +
                                               QLatin1Char('.') + extension);
    return candidate;
}

// Builds the form and nothing more; the bindings and the first values follow in initializeUi. The
// notification wrapper is released through Support::DeleteLater instead of a plain delete.
PDRecordControl::PDRecordControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDRecordControl>())
    , m_bindings(new Utilities::BindingNotificationWrapper(), Support::DeleteLater)
{
    m_form->setupUi(this);
}

// Child widgets are deleted by the base class destructor, after m_form and m_options are gone. A
// destroyed signal arriving then would run onOptionsAnswered on dead members, so the connection
// has to be cut here.
PDRecordControl::~PDRecordControl()
{
    // The popup goes with its frame, a child of this element: its end finds nothing to go on.
    if (m_options.popup)
        disconnect(m_options.popup, nullptr, this, nullptr);
}

// Binds the attributes and then feeds their present values through the same handlers, so the panel
// shows the stored state without waiting for a change.
void PDRecordControl::initializeUi()
{
    m_bindings->addBinding<QString>(
        Support::WhileAlive(this,
                            [this](const QString &status) { onRecordingStatusChanged(status); }),
        devicePath(QStringLiteral("recording"), QStringLiteral("status")));
    m_bindings->addBinding<bool>(
        Support::WhileAlive(this, [this](const bool &active) { onDeviceActiveChanged(active); }),
        devicePath(QStringLiteral("active")));
    m_bindings->addBinding<bool>(
        Support::WhileAlive(this,
                            [this](const bool &value) { onRecordWithMeasurementChanged(value); }),
        settingPath(QStringLiteral("start_recording_with_measurement")));
    // Size and duration are both bound for the whole life of the panel; onRecordingProgress lets
    // through the one that matches the limit of the current command.
    m_bindings->addBinding<int>(
        Support::WhileAlive(
            this,
            [this](const int &size) { onRecordingProgress(QStringLiteral("filesize"), size); }),
        devicePath(QStringLiteral("recording"), QStringLiteral("recording_file_size_changed")));
    m_bindings->addBinding<int>(
        Support::WhileAlive(this,
                            [this](const int &duration) {
                                onRecordingProgress(QStringLiteral("duration"), duration);
                            }),
        devicePath(QStringLiteral("recording"), QStringLiteral("recording_file_duration_changed")));

    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    onRecordingStatusChanged(ConfigurationAttributes::ReadText(
        appConfig, devicePath(QStringLiteral("recording"), QStringLiteral("status"))));
    // Must come before the active flag below: onDeviceActiveChanged asks whether the record button
    // is shown, and that is decided here.
    onRecordWithMeasurementChanged(
        ConfigurationAttributes::ReadValue(
            appConfig, settingPath(QStringLiteral("start_recording_with_measurement")))
            .toBool());
    onDeviceActiveChanged(
        ConfigurationAttributes::ReadValue(appConfig, devicePath(QStringLiteral("active")))
            .toBool());
}

void PDRecordControl::retranslateUi()
{
    m_form->retranslateUi(this);
    // The form has just put its own texts on the buttons; this restores those that fit the current
    // state.
    updateButtons();
}

// Uncoupled, the click writes the active flag directly. Coupled, the recording command goes first
// and the flag follows from the callback, for a start as for a stop, so a cancelled popup leaves
// the device untouched.
void PDRecordControl::on_btnStartStopMeasurement_clicked(bool checked)
{
    // Captures the checked state by value, because with a popup it runs long after this slot has
    // returned.
    const auto measure = [this, checked] {
        Support::WriteValue(ConfigurationAttributes::AppConfigOf(*this),
                            devicePath(QStringLiteral("active")), checked);
        updateButtons();
    };
    if (!recordWithMeasurement()) {
        measure();
        return;
    }
    startStopRecording(checked, [this, measure](bool written) {
        if (written) {
            measure();
            return;
        }
        Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopMeasurement);
        // A stop reports true without exception, so this branch is reached by a start that was not
        // written, and unchecked is the state before the click.
        m_form->btnStartStopMeasurement->setChecked(false);
    });
}

// While the popup is open the button keeps the checked state the click gave it; a cancelled start
// comes back with false and unchecks it.
void PDRecordControl::on_btnStartStopRecord_clicked(bool checked)
{
    startStopRecording(checked, [this](bool written) {
        {
            Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopRecord);
            m_form->btnStartStopRecord->setChecked(written);
        }
        updateButtons();
    });
}

// Accepts three status texts: a refusal has its own path, active and inactive share the rest, and
// any other text, an empty one included, leaves the panel as it is.
void PDRecordControl::onRecordingStatusChanged(const QString &status)
{
    if (status == RecordingRefusedStatus) {
        onRecordingRefused();
        return;
    }
    if (status != RecordingActiveStatus && status != RecordingInactiveStatus)
        return;
    const bool running = status == RecordingActiveStatus;
    {
        Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopRecord);
        m_form->btnStartStopRecord->setChecked(running);
    }
    // Taken from the control attribute and not from memory, so a panel created while a recording
    // already runs still learns the command's limit.
    m_command.parse(ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this),
        devicePath(QStringLiteral("recording"), QStringLiteral("control"))));
    Widgets::ProgressCircle *circle = m_form->widget;
    if (running) {
        m_form->lblProgress->setText(tr("Recording active"));
        circle->setFixedSize(30, 30);
        // The limit becomes the full circle: with a limit of 60, a progress value of 15 stands at
        // 15 of 60. Without details there is no limit and the maximum is 0.
        circle->setMaximum(m_command.details.isEmpty() ? 0 : int(m_command.getDetailsValue()));
        circle->setValue(0);
        AnimateRecordingCircle(circle, "outerRadius", 1.0, 750);
        AnimateRecordingCircle(circle, "innerRadius", 0.6, 750);
        AnimateRecordingCircle(circle, "color", QColor(110, 190, 235), 750);
    } else {
        // A recording without a limit left the maximum at 0. Raising it to 1 lets the next line
        // show the circle as complete, 1 of 1.
        if (circle->maximum() == 0)
            circle->setMaximum(1);
        circle->setValue(circle->maximum());
        AnimateRecordingCircle(circle, "outerRadius", 0.5, 1500);
        AnimateRecordingCircle(circle, "innerRadius", 0.0, 750);
        AnimateRecordingCircle(circle, "color", QColor(155, 219, 58), 750);
        m_form->lblProgress->setText(tr("Recording finished"));
    }
    updateButtons();
}

void PDRecordControl::onRecordingRefused()
{
    {
        Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopRecord);
        m_form->btnStartStopRecord->setChecked(false);
    }
    // The file name comes from m_command as last written or parsed, since a refusal returns before
    // the control attribute is read again. Both texts go in with a single arg call, so a "%2"
    // inside the file name is not taken for a placeholder.
    m_form->lblProgress->setText(
        tr("Recording refused: %1 could not be created. Only new .pdr files inside the data "
           "folder %2 are recorded.")
            .arg(QDir::toNativeSeparators(m_command.fileName),
                 QDir::toNativeSeparators(PD::Recording::RecordingDataDirectory(getContext()))));
    // Measuring and recording go together: the device does not run without its recording.
    if (recordWithMeasurement() && m_form->btnStartStopMeasurement->isChecked())
        Support::WriteValue(ConfigurationAttributes::AppConfigOf(*this),
                            devicePath(QStringLiteral("active")), false);
    updateButtons();
}

// Follows the device's flag, whoever wrote it. The visibility test is relative to this panel, so
// it also holds while the panel itself is not yet on screen.
void PDRecordControl::onDeviceActiveChanged(const bool &active)
{
    {
        Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopMeasurement);
        m_form->btnStartStopMeasurement->setChecked(active);
    }
    // Recording is offered only while the device acquires.
    if (m_form->btnStartStopRecord->isVisibleTo(this))
        m_form->btnStartStopRecord->setEnabled(active);
    updateButtons();
}

void PDRecordControl::onRecordWithMeasurementChanged(const bool &value)
{
    {
        Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopRecord);
        m_form->btnStartStopRecord->setVisible(!value);
        // Has to be set before updateButtons runs, which reads it back through
        // recordWithMeasurement.
        m_form->btnStartStopRecord->setProperty(RecordWithMeasurementProperty, value);
    }
    updateButtons();
}

void PDRecordControl::onRecordingProgress(const QString &limitType, const int &value)
{
    // A command limited by "duration" ignores "filesize" values and the other way round. Without a
    // limit the type is empty and matches neither, so the circle stays at its start value.
    if (m_command.details.value(QStringLiteral("type")).toString() == limitType &&
        m_form->widget->isVisible())
        m_form->widget->setValue(value);
}

void PDRecordControl::updateButtons()
{
    const bool measuring = m_form->btnStartStopMeasurement->isChecked();
    const bool recording = m_form->btnStartStopRecord->isChecked();
    const QIcon start(QStringLiteral(":/CommonDRELM/start.png"));
    const QIcon stop(QStringLiteral(":/CommonDRELM/stop.png"));
    // Coupled and idle, or coupled with a recording running, the button names both. Coupled and
    // measuring with the recording already ended, for example at its limit, it names the
    // measurement alone, as that is what a click still stops. The record button's checked state is
    // kept up to date even while it is hidden.
    m_form->btnStartStopMeasurement->setText(recordWithMeasurement() && (!measuring || recording)
                                                 ? tr("Measurement and recording")
                                                 : tr("Measurement"));
    m_form->btnStartStopMeasurement->setIcon(measuring ? stop : start);
    m_form->btnStartStopRecord->setText(recording ? tr("Stop recording") : tr("Start recording"));
    m_form->btnStartStopRecord->setIcon(recording ? stop : start);
}

void PDRecordControl::startStopRecording(bool start, const std::function<void(bool)> &done)
{
    if (!start) {
        // A default command serves as the stop; writeStartCommand sets the start flag itself.
        writeRecordingCommand(PD::Recording::RecordingControlCommand());
        done(true);
        return;
    }
    const RecordingSettings settings = readRecordingSettings();
    if (!settings.userDefinedPartRequired && !settings.manualRecordingSize &&
        !settings.recordingComment) {
        // Nothing has to be asked, so the command carries no comment or limit and the operator's
        // part of the name is empty.
        writeStartCommand(settings, PD::Recording::RecordingControlCommand(), QString());
        done(true);
        return;
    }
    // The open popup's window is modal: a start that still comes meanwhile is not one more.
    if (m_options.popup) {
        done(false);
        return;
    }
    auto *popup = new Widgets::PDRecordingOptionsPopup(
        getContext(), settings.userDefinedPartRequired, settings.manualRecordingSize,
        settings.recordingComment, nullptr);
    popup->setProperty("force-show", true);
    // With coupling the record button is hidden, so the popup is placed at the button that was
    // clicked.
    QWidget *anchor =
        recordWithMeasurement() ? m_form->btnStartStopMeasurement : m_form->btnStartStopRecord;
    // The pending start is complete before the signals are connected, so an answer finds its
    // callback and settings. The settings are those read at the click; changes made while the
    // popup is open do not affect this start.
    m_options.popup = popup;
    m_options.settings = settings;
    m_options.done = done;
    // Answered (finished) or gone (destroyed, never accepted): the start goes on from there.
    connect(popup, &Widgets::PDRecordingOptionsPopup::finished, this,
            &PDRecordControl::onOptionsAnswered);
    connect(popup, &QObject::destroyed, this, &PDRecordControl::onOptionsAnswered);
    m_options.floating = new Shared::Widgets::FloatingInputWidget(
        anchor, popup, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
}

// Reached from finished as well as from destroyed, and completes the pending start at most once.
void PDRecordControl::onOptionsAnswered()
{
    const auto done = std::move(m_options.done);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; a second
    // call then finds no callback and returns.
    m_options.done = nullptr;
    // Null once the popup is destroyed.
    const QPointer<Widgets::PDRecordingOptionsPopup> popup = m_options.popup;
    if (popup)
        disconnect(popup, nullptr, this, nullptr);
    if (!done)
        return;
    // A popup that is already gone counts as cancelled.
    const bool accepted = popup && popup->isAccepted();
    PD::Recording::RecordingControlCommand command;
    QString userDefined;
    if (accepted) {
        command.comment = popup->getComment();
        command.details = popup->getDurationOrSize();
        userDefined = popup->getFileNamePart();
    }
    // This slot may be running inside a signal of the popup, so the widgets are deleted later,
    // from the event loop.
    if (m_options.floating)
        m_options.floating->deleteLater();
    if (popup)
        popup->deleteLater();
    // The popup lives on until its deferred deletion. Without clearing the pointer now, a start
    // coming before that would be turned away as a second one.
    m_options.popup.clear();
    m_options.floating.clear();
    if (!accepted) {
        {
            Utilities::ScopedSignalBlocker blocker(m_form->btnStartStopRecord);
            m_form->btnStartStopRecord->setChecked(false);
        }
        done(false);
        return;
    }
    // The command goes out before the callback, which in coupled mode switches the device on.
    writeStartCommand(m_options.settings, command, userDefined);
    done(true);
}

// Takes the command by value and adds the start flag and the file name, keeping the comment and
// limit from the popup. The name is built here, so after a popup %TIME% is the time of the answer
// and not of the click.
void PDRecordControl::writeStartCommand(const RecordingSettings &settings,
                                        PD::Recording::RecordingControlCommand command,
                                        const QString &userDefined)
{
    command.start = true;
    command.fileName =
        CreateRecordingFileName(settings, getDeviceIdentification(), getProductName().toUpper(),
                                userDefined, QStringLiteral("pdr"));
    writeRecordingCommand(command);
}

void PDRecordControl::writeRecordingCommand(const PD::Recording::RecordingControlCommand &command)
{
    // Stored before the write, so a refusal that answers this write names this file.
    m_command = command;
    Support::WriteValue(ConfigurationAttributes::AppConfigOf(*this),
                        devicePath(QStringLiteral("recording"), QStringLiteral("control")),
                        command.toJson());
}

RecordingSettings PDRecordControl::readRecordingSettings() const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const auto flag = [&](const char *name) {
        return ConfigurationAttributes::ReadValue(appConfig, settingPath(QString::fromLatin1(name)))
            .toBool();
    };
    RecordingSettings settings;
    // The recorder's own folder where none is set.
    settings.dataDirectory = PD::Recording::RecordingDataDirectory(getContext());
    settings.customTemplateEnabled = flag("custom_file_name_template");
    settings.fileNameTemplate = ConfigurationAttributes::ReadText(
        appConfig, settingPath(QStringLiteral("file_name_template")));
    // Both conditions count. With custom templates switched off, "%TYPE%_%USER_DEFINED%" raises no
    // question, and for type "ABC" the name becomes "ABC_".
    settings.userDefinedPartRequired =
        settings.customTemplateEnabled &&
        settings.fileNameTemplate.contains(QStringLiteral("%USER_DEFINED%"));
    settings.startRecordingWithMeasurement = flag("start_recording_with_measurement");
    settings.manualRecordingSize = flag("manual_recording_size");
    settings.recordingComment = flag("recording_comment");
    return settings;
}

QString PDRecordControl::devicePath(const QString &name, const QString &secondName) const
{
    // The shorter call avoids an empty last segment: "active" lies directly below the device,
    // "status" below its "recording".
    return secondName.isEmpty()
               ? getDeviceContextPath(Shared::GuiContexts::Modules, name)
               : getDeviceContextPath(Shared::GuiContexts::Modules, name, secondName);
}

QString PDRecordControl::settingPath(const QString &name) const
{
    // Unlike devicePath this path carries no device identification.
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{QStringLiteral("pd"), QStringLiteral("settings"), name});
}

bool PDRecordControl::recordWithMeasurement() const
{
    // Reads as false until the property is first set, which means uncoupled.
    return m_form->btnStartStopRecord->property(RecordWithMeasurementProperty).toBool();
}

} // namespace CommonDRELM::LayoutElements
