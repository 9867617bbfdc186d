/*
 * Brings the TDR result of a test set into the cable catalog: it adds the latest calibration with
 * the measured length and velocity to the current cable, or opens a floating editor for a new
 * cable or an update. Bindings keep the monitor on the catalog's cable entry and
 * m_currentCableUuid on the chosen cable, and the add and update buttons depend on finding that
 * uuid in the monitored entry. m_savedTdrElementUuid carries a save over to the later element
 * update, where onCableElementUpdated checks that the cable really refers to the saved
 * calibration.
 */
#include "CableModificationButtons.h"

#include "TdrCableUpdate.h"
#include "TdrFigures.h"
#include "ui_CableModificationButtons.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <Catalog/Cable/CableEditor.h>
#include <Catalog/Widgets/DataEntryCreateEditor.h>
#include <DacUtils/DeletedLater.h>
#include <DacUtils/GetOrCreateDataEntry.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Calibration/DacTdrCalibrationCalculator.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>

#include <Shared/Logging/Log.h>
#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace Widgets {

namespace {

using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
namespace CableProperty = CommonDRELM::Entries::Cable::CablePropertyNames;

} // namespace

CableModificationButtons::CableModificationButtons(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , ui(std::make_unique<Ui::CableModificationButtons>())
    , m_context(context)
    , m_monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , m_deviceTdrEntry(DacUtils::GetOrCreateDataEntry<DacTdrCalibrationV1>(
          deviceIdentification, QString(), Bramlet::AppData::Volatile, true))
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , m_startAcquisition(std::make_shared<Utilities::AttributeWrapper>(
          Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules,
                                                "start_acquisition"),
          Bramlet::Notification::AnyUpdatePoint))
{
    ui->setupUi(this);
    ui->wWarning->hide();
    connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &CableModificationButtons::onCableElementUpdated);

    const QString entryPath = Tdr::CatalogAttributePath(*this, "cable", "entry");
    const QString currentPath = Tdr::CatalogAttributePath(*this, "cable", "current");
    // The binding handlers are not tied to the widget's lifetime, so they go through a guarded
    // pointer that is null once the widget is destroyed.
    const QPointer<CableModificationButtons> self(this);
    m_bindings->addBinding<QString>(
        [self](const QString &uuid) {
            if (self)
                self->onCurrentCableChanged(uuid);
        },
        currentPath);
    m_bindings->addBinding<QString>(
        [self](const QString &uuid) {
            if (self)
                self->onCableEntryChanged(uuid);
        },
        entryPath);
    // A save leaves the add button disabled until the cable update is confirmed. The start of an
    // acquisition evaluates the current cable again, which enables the buttons if the cable exists
    // and hides an old warning. A change to false is ignored.
    m_bindings->addBinding<bool>(
        [self](const bool &running) {
            if (self && running)
                self->onCurrentCableChanged(self->m_currentCableUuid);
        },
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                               "start_acquisition"));
    // The entry comes first, because the current cable is looked up in the entry the monitor
    // follows.
    onCableEntryChanged(Widgets::Frame::ReadText(entryPath));
    onCurrentCableChanged(Widgets::Frame::ReadText(currentPath));
}

CableModificationButtons::~CableModificationButtons() = default;

const QStringList &CableModificationButtons::NewCableProperties()
{
    static const QStringList properties{QStringLiteral("Name"), QStringLiteral("Length"),
                                        QStringLiteral("U0"), QStringLiteral("Velocity"),
                                        QStringLiteral("Topology")};
    return properties;
}

void CableModificationButtons::retranslateUi()
{
    ui->retranslateUi(this);
}

void CableModificationButtons::onCableEntryChanged(const QString &uuid)
{
    // A repeated notification for the entry already followed must not tear down the monitor and
    // set it up again.
    const auto followed = m_monitor->getEntry();
    if (followed && followed->getUuid() == uuid)
        return;
    m_monitor->uninitializeEntryMonitor();
    // An empty uuid leaves the monitor without an entry.
    if (!uuid.isEmpty())
        m_monitor->initializeEntryMonitor(uuid, {});
    // The same cable uuid may be missing from the new entry, so the buttons are evaluated again.
    onCurrentCableChanged(m_currentCableUuid);
}

void CableModificationButtons::onCurrentCableChanged(const QString &uuid)
{
    m_currentCableUuid = uuid;
    // The new-cable button is left alone, since it needs no existing cable.
    const bool exists = bool(m_monitor->getElement(uuid));
    ui->btnAddTdrToCable->setEnabled(exists);
    ui->btnCableUpdate->setEnabled(exists);
    ui->wWarning->hide();
}

CableModificationButtons::VelocityAndLength
CableModificationButtons::computeCableVelocityAndLength() const
{
    // A value that can't be converted reads as 0, for the distance as well as for the velocity.
    const int distance =
        Widgets::Frame::ReadValue(Tdr::TdrAttributePath(*this, "tdr_current_distance")).toInt();
    const double velocity =
        Widgets::Frame::ReadValue(Tdr::TdrAttributePath(*this, "tdr_velocity")).toDouble();
    // CableLength gets the velocity as it was read; the returned velocity is the one that went
    // through EffectiveVelocity.
    return {Tdr::EffectiveVelocity(velocity),
            Tdr::CableLength(distance, Tdr::DeviceSampleFrequency(*this), velocity)};
}

// Copies the device's latest calibration into the catalog entry and returns the uuid of the new
// element, or an empty string when there is nothing to save. It uses m_deviceTdrEntry and
// catalogEntry unchecked, so the caller must have tested both.
QString CableModificationButtons::saveLatestCalibration(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &catalogEntry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    // Sorted by time stamp, so that the last element can be taken as the latest.
    const auto elements = m_deviceTdrEntry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements, Query::PostProcessor(Query::TimeStampSorter()));
    if (elements.isEmpty())
        return QString();
    const auto calibration = Analysis::utils::ParseElementAs<DacTdrCalibrationV1>(elements.last());
    // A default calibration counts as no calibration and is not stored.
    if (CommonDRELM::Calibration::DacTdrCalibrationCalculator::IsDefaultCalibration(calibration))
        return QString();
    return catalogEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<DacTdrCalibrationV1>(calibration)),
        Bramlet::Notification::PostCreate);
}

void CableModificationButtons::on_btnAddTdrToCable_clicked()
{
    ui->wWarning->hide();
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const QString tdrEntryUuid =
        Widgets::Frame::ReadText(Tdr::CatalogAttributePath(*this, "tdr", "entry"));
    const auto catalogEntry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(tdrEntryUuid) : nullptr;
    const auto element = m_monitor->getElement(m_currentCableUuid);
    CableV1 cable = Analysis::utils::ParseElementAs<CableV1>(element);
    // Everything the steps below rely on is tested here, before anything is written. In the log a
    // 1 after dtdr or tdr marks the entry that is missing.
    if (cable.isDefault() || !m_deviceTdrEntry || !catalogEntry) {
        MODULE_LOG().warning()
            << "CableModificationButtons::on_btnAddTdrToCable_clicked() no cable with uuid="
            << m_currentCableUuid << " available, dtdr=" << (m_deviceTdrEntry ? 0 : 1)
            << ", tdr=" << (catalogEntry ? 0 : 1);
        return;
    }
    // The calibration is stored before the cable is touched, because the cable refers to it by
    // uuid. The uuid is kept in the member before the cable update goes out, since
    // onCableElementUpdated ignores updates while it is empty. If nothing was saved, the cable
    // stays unchanged.
    m_savedTdrElementUuid = saveLatestCalibration(catalogEntry);
    if (m_savedTdrElementUuid.isEmpty()) {
        MODULE_LOG().warning() << "CableModificationButtons::on_btnAddTdrToCable_clicked() could "
                                  "not add the tdr calibration to "
                               << "appdata";
        return;
    }
    const VelocityAndLength measured = computeCableVelocityAndLength();
    // Without a reflection the length is 0: the cable keeps the length it has.
    if (measured.length > 0.0)
        cable.setValue(CableProperty::Length, measured.length);
    cable.setValue(CableProperty::Velocity, measured.velocity);
    // Blocks a second click, which would store the calibration again. It must come before the
    // update is written: onCableElementUpdated enables the button when it finds the reference, and
    // disabling it afterwards could undo that.
    ui->btnAddTdrToCable->setEnabled(false);
    // The new uuid is appended, so calibrations the cable already refers to are kept: a list of
    // one becomes a list of two.
    const QStringList references = cable.value(CableProperty::TdrCalibrationRef)
                                   << m_savedTdrElementUuid;
    cable.setValue(CableProperty::TdrCalibrationRef, references);
    if (const auto cableElement = m_monitor->getElement(m_currentCableUuid))
        cableElement->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, Tdr::CableElementValue(cable),
            CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
    // Requests the end of the acquisition, as its result is now stored.
    m_startAcquisition->setValue<bool>(false);
    Q_EMIT tdrCalibrationSaved(QDateTime::currentDateTime());
}

void CableModificationButtons::on_btnCableNew_clicked()
{
    // Ends the check of an earlier save; with an empty uuid, onCableElementUpdated returns at once
    // and a later cable update raises no warning.
    m_savedTdrElementUuid.clear();
    ui->wWarning->hide();
    const VelocityAndLength measured = computeCableVelocityAndLength();
    const auto cable = Catalog::Cable::NewCableToEnter();
    // As when adding to a cable, a length of 0 means there was no reflection; the new cable then
    // keeps the length it was created with.
    if (measured.length > 0.0)
        cable->setValue(CableProperty::Length, measured.length);
    cable->setValue(CableProperty::Velocity, measured.velocity);
    auto *editor = new Catalog::Widgets::DataEntryCreateEditor(
        m_context, QStringLiteral("cable"), CableV1::Category(), CommonDRELM::StorageEntryName,
        NewCableProperties(), nullptr);
    editor->setCloseOnModify(true);
    editor->onDataEntryUpdate(cable, QString());
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        ui->btnCableNew, editor, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9, Qt::Tool, Qt::WindowModal,
        QMargins());
    // Returns at once, so the slot ends while the editor is still open.
    floating->show();
}

void CableModificationButtons::on_btnCableUpdate_clicked()
{
    m_savedTdrElementUuid.clear();
    ui->wWarning->hide();
    auto *update = new TdrCableUpdate(m_context, getDeviceIdentification(), true, nullptr);
    // As a Qt::Popup this window closes on a click outside it, unlike the Qt::Tool window of the
    // new-cable editor.
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        ui->btnCableUpdate, update, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    floating->show();
}

void CableModificationButtons::onCableElementUpdated(QString cableUuid)
{
    // Reacts to the current cable only, and only after a calibration has been saved by the add
    // button; other updates say nothing about that save.
    if (m_savedTdrElementUuid.isEmpty() || cableUuid != m_currentCableUuid)
        return;
    const CableV1 cable =
        Analysis::utils::ParseElementAs<CableV1>(m_monitor->getElement(m_currentCableUuid));
    const bool referenced = cable.value(CableProperty::TdrCalibrationRef)
                                .contains(m_savedTdrElementUuid, Qt::CaseSensitive);
    // If the updated cable lacks the saved uuid, the warning appears and the add button is
    // disabled; if it has it, the warning is hidden and the button enabled. The uuid is not
    // cleared after a match, so a later update that drops the reference brings the warning back.
    ui->wWarning->setVisible(!referenced);
    ui->btnAddTdrToCable->setEnabled(referenced);
}

} // namespace Widgets
