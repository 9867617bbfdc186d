#include "ModeSelection.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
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
{
    QHBoxLayout *layout = Widgets::Frame::OneLineLayout(this, "ModeSelection", QSize(240, 20));
    m_lblModeSelection = Widgets::Frame::BoldLabel(this, "lblModeSelection", 10);
    m_cbDeviceMode = new QComboBox(this);
    m_cbDeviceMode->setObjectName(QStringLiteral("cbDeviceMode"));
    layout->addWidget(m_lblModeSelection);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_cbDeviceMode);
    layout->setStretch(1, 1);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    m_currentMode = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules, "device_status",
                                               "device_mode"),
        true, false);
}

ModeSelection::~ModeSelection() = default;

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
    const QSignalBlocker blocker(m_cbDeviceMode);
    m_cbDeviceMode->clear();
    int selected = -1;
    for (const int mode : modes) {
        const QString text = CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
            CommonDRELM::DAC::DacDeviceMode(mode));
        m_cbDeviceMode->addItem(ModeCaption(text), text);
        if (text == current)
            selected = m_cbDeviceMode->count() - 1;
    }
    m_cbDeviceMode->setCurrentIndex(selected);
}

void ModeSelection::selectMode(const QString &modeText)
{
    const QSignalBlocker blocker(m_cbDeviceMode);
    m_cbDeviceMode->setCurrentIndex(m_cbDeviceMode->findData(modeText));
}

void ModeSelection::on_cbDeviceMode_currentIndexChanged(int index)
{
    const QVariant data = m_cbDeviceMode->itemData(index);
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
    m_lblModeSelection->setText(QCoreApplication::translate("ModeSelection", "Select mode:"));
    for (int index = 0; index < m_cbDeviceMode->count(); ++index)
        m_cbDeviceMode->setItemText(index, ModeCaption(m_cbDeviceMode->itemData(index).toString()));
}

} // namespace LayoutElements
