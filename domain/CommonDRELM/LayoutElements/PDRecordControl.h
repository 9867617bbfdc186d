#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class PDRecordControl;
}

namespace Shared::Widgets {
class FloatingInputWidget;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::Widgets {
class PDRecordingOptionsPopup;
}

namespace CommonDRELM::LayoutElements {

// The recording settings as a recording start reads them.
struct RecordingSettings
{
    QString dataDirectory;
    bool customTemplateEnabled = false;
    QString fileNameTemplate;
    // The custom template asks for the operator's part of the name.
    bool userDefinedPartRequired = false;
    bool startRecordingWithMeasurement = false;
    bool manualRecordingSize = false;
    bool recordingComment = false;
};

// The path of a new recording file in the data directory: the template with its placeholders
// filled in and invalid characters replaced, numbered " (n)" while a file of that name exists.
QString CreateRecordingFileName(const RecordingSettings &settings, const QString &serial,
                                const QString &type, const QString &userDefined,
                                const QString &extension);

// The start/stop panel of one PD device: the measurement switches the device's acquisition, the
// recording is started and stopped through the recorder's control attribute, and a label with a
// progress circle follows the recorder's status, size and duration.
class PDRecordControl : public Shared::Layout::LayoutElementWidget,
                        public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDRecordControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDRecordControl() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnStartStopMeasurement_clicked(bool checked);
    void on_btnStartStopRecord_clicked(bool checked);

private:
    void onRecordingStatusChanged(const QString &status);
    // The recorder did not take the file: nothing is recorded.
    void onRecordingRefused();
    void onDeviceActiveChanged(const bool &active);
    void onRecordWithMeasurementChanged(const bool &value);
    // The progress of a limited recording when the running command's limit has the type.
    void onRecordingProgress(const QString &limitType, const int &value);
    void updateButtons();
    // Writes the start or stop command, then done(written): false when the operator cancelled
    // the options. A start with options to ask writes once the popup is answered; the click
    // returns at once.
    void startStopRecording(bool start, const std::function<void(bool)> &done);
    void onOptionsAnswered();
    void writeStartCommand(const RecordingSettings &settings,
                           PD::Recording::RecordingControlCommand command,
                           const QString &userDefined);
    void writeRecordingCommand(const PD::Recording::RecordingControlCommand &command);
    RecordingSettings readRecordingSettings() const;
    QString devicePath(const QString &name, const QString &secondName = QString()) const;
    QString settingPath(const QString &name) const;
    bool recordWithMeasurement() const;

    std::unique_ptr<Ui::PDRecordControl> m_form;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    PD::Recording::RecordingControlCommand m_command;
    // The start that awaits the options popup.
    struct PendingOptions
    {
        QPointer<Widgets::PDRecordingOptionsPopup> popup;
        QPointer<Shared::Widgets::FloatingInputWidget> floating;
        RecordingSettings settings;
        std::function<void(bool)> done;
    } m_options;
};

} // namespace CommonDRELM::LayoutElements
