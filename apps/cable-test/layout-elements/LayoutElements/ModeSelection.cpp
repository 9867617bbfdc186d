/*
 * Offers the measurement modes available on the device in a combo box and sends the chosen one as
 * a request. The device's reported mode flows the other way, through a notification into
 * selectMode(), which sets the box without sending anything. Each entry stores the untranslated
 * mode text as its data and shows a translated caption, so matching and requests do not depend on
 * the language.
 */
#include "ModeSelection.h"

#include "ui_ModeSelection.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>
#include <QSignalBlocker>

#include <set>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ModeSelection>
    ModeSelectionRegistration({QStringLiteral("ModeSelection")});

} // namespace

ModeSelection::ModeSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::ModeSelection>())
{
    ui->setupUi(this);

    // Only created here; it is activated in initializeUi(), after its handler has been connected.
    m_currentMode = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules, "device_status",
                                               "device_mode"),
        true, false);
}

ModeSelection::~ModeSelection() = default;

// A mode text that cannot be converted, or that has no translator, is shown as it is, so an entry
// is never left without a caption for that reason.
QString ModeSelection::ModeCaption(const QString &modeText)
{
    CommonDRELM::DAC::DacEnumerationValueInfo info;
    if (CommonDRELM::DAC::utils::ConvertStringToDacDeviceModeInfo(
            modeText, info, CommonDRELM::DAC::LongDacString) &&
        info.translator)
        return info.translator();
    return modeText;
}

void ModeSelection::initializeUi()
{
    const QPointer<ModeSelection> self(this);
    // The QPointer guards against a notification that arrives after the widget has been destroyed.
    m_currentMode->connectUpdateHandler<QString>([self](const QString &modeText) {
        if (self)
            self->selectMode(modeText);
    });
    m_currentMode->setActive(true);

    // Ascending by mode number; a mode with several execution modes once.
    std::set<int> modes;
    for (const auto &pair : Devices::utils::GetAvailableExecutionModes(getDeviceContext()))
        modes.insert(int(pair.first));
    const QString current = Widgets::Frame::ReadText(
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules, "device_status",
                                               "device_mode"),
        CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
            CommonDRELM::DAC::DacMeasurementMode));
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
    // Unblocked, merely filling the list would send a mode request to the device.
    const QSignalBlocker blocker(ui->cbDeviceMode);
    ui->cbDeviceMode->clear();
    // Stays -1, no selection, if the current mode is not among the available ones.
    int selected = -1;
    for (const int mode : modes) {
        const QString text = CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
            CommonDRELM::DAC::DacDeviceMode(mode));
        ui->cbDeviceMode->addItem(ModeCaption(text), text);
        if (text == current)
            selected = ui->cbDeviceMode->count() - 1;
    }
    ui->cbDeviceMode->setCurrentIndex(selected);
}

// Signals are blocked so that a mode reported by the device is not sent back to it as a request.
// findData() gives -1 for a mode that is not listed, which clears the selection.
void ModeSelection::selectMode(const QString &modeText)
{
    const QSignalBlocker blocker(ui->cbDeviceMode);
    ui->cbDeviceMode->setCurrentIndex(ui->cbDeviceMode->findData(modeText));
}

// Connected by setupUi() through its name, so renaming the slot or the combo box breaks the link
// without a compile error. An index of -1 has no valid data and sends nothing.
void ModeSelection::on_cbDeviceMode_currentIndexChanged(int index)
{
    const QVariant data = ui->cbDeviceMode->itemData(index);
    if (!data.isValid()) {
        MODULE_LOG().debug() << "ModeSelection::on_cbDeviceMode_currentIndexChanged() index: "
                             << index << " contains invalid data";
        return;
    }
    Widgets::Frame::WriteRequest(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("set_measure_mode")),
        QJsonObject{{QStringLiteral("mode"), data.toString()}}, QJsonDocument::Indented);
}

void ModeSelection::retranslateUi()
{
    ui->retranslateUi(this);
    // Only the captions are replaced; the stored mode texts and the selected index stay, so no
    // request is sent.
    for (int index = 0; index < ui->cbDeviceMode->count(); ++index)
        ui->cbDeviceMode->setItemText(index,
                                      ModeCaption(ui->cbDeviceMode->itemData(index).toString()));
}

} // namespace LayoutElements
