/*
 * Shows the current cable's stored length and velocity next to the latest TDR figures and writes
 * the chosen ones back into the cable's element. Notifications drive it: a new distance or
 * velocity ends in updateNewValues, a new current cable in updateCurrentCable, which also keeps
 * the element that Apply later modifies. The labels double as storage, since Apply takes the new
 * figures from them and not from the attributes. The constructor therefore prepares labels and
 * sample scale first, then subscribes, then fills in the first values.
 */
#include "TdrCableUpdate.h"

#include "TdrFigures.h"
#include "ui_TdrCableUpdate.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/Widgets/NumericLabel.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Widgets {

TdrCableUpdate::TdrCableUpdate(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &deviceIdentification, const bool &closeOnApply, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , ui(std::make_unique<Ui::TdrCableUpdate>())
    , m_closeOnApply(closeOnApply)
    , m_notifications(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , m_sampleTransform(1.0, 0.0)
{
    // setupUi also connects on_btnApply_clicked by its name, so renaming the slot or the button
    // breaks Apply without a compile error.
    ui->setupUi(this);

    for (auto *label : {ui->wOldVelocity, ui->wNewVelocity})
        label->setup(context, QStringLiteral("DrelmTdrVelocityConversion"), {});
    for (auto *label : {ui->wOldLength, ui->wNewLength})
        label->setup(context, QStringLiteral("DrelmTdrDistanceConversion"), {});
    // Seconds per sample, read once for the widget's lifetime: at 100 MHz the scale is 1e-8, so a
    // distance of 1000 samples becomes 1e-5 s. It has to be set before updateNewValues runs below.
    m_sampleTransform.setScale(1.0 / Tdr::DeviceSampleFrequency(*this));

    // The callbacks hold a QPointer, which turns null when the widget is destroyed, so a
    // notification that arrives late does nothing.
    const QPointer<TdrCableUpdate> self(this);
    m_notifications->addNotification<int>(tdrPath("tdr_current_distance"),
                                          [self](const int &distance) {
                                              if (self)
                                                  self->onCurrentDistanceChanged(distance);
                                          });
    m_notifications->addNotification<double>(tdrPath("tdr_velocity"),
                                             [self](const double &velocity) {
                                                 if (self)
                                                     self->onVelocityChanged(velocity);
                                             });
    m_notifications->addNotification<QString>(Tdr::CatalogAttributePath(*this, "cable", "current"),
                                              [self](const QString &uuid) {
                                                  if (self)
                                                      self->updateCurrentCable(uuid);
                                              });

    // Fills the labels at once instead of waiting for the first change of an attribute.
    updateCurrentCable(
        Widgets::Frame::ReadText(Tdr::CatalogAttributePath(*this, "cable", "current")));
    updateNewValues(Widgets::Frame::ReadValue(tdrPath("tdr_current_distance")).toInt(),
                    Widgets::Frame::ReadValue(tdrPath("tdr_velocity")).toDouble());

    // With m_closeOnApply the widget acts as a dialog that Abort or Apply closes; without it,
    // Abort is hidden and Apply leaves the widget open.
    if (m_closeOnApply)
        connect(ui->btnAbort, &QPushButton::clicked, this, &QWidget::close);
    ui->btnAbort->setVisible(m_closeOnApply);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TdrCableUpdate::~TdrCableUpdate() = default;

void TdrCableUpdate::retranslateUi()
{
    ui->retranslateUi(this);
}

QString TdrCableUpdate::tdrPath(const char *name) const
{
    return Tdr::TdrAttributePath(*this, name);
}

// The length depends on distance and velocity together, but a notification brings just one of
// them; the other is read from its attribute. onVelocityChanged does the same the other way round.
void TdrCableUpdate::onCurrentDistanceChanged(const int &distance)
{
    updateNewValues(distance, Widgets::Frame::ReadValue(tdrPath("tdr_velocity")).toDouble());
}

void TdrCableUpdate::onVelocityChanged(const double &velocity)
{
    updateNewValues(Widgets::Frame::ReadValue(tdrPath("tdr_current_distance")).toInt(), velocity);
}

void TdrCableUpdate::updateNewValues(const int &distance, const double &velocity)
{
    // The length is computed with at least the minimum velocity; the measured velocity is shown.
    ui->wNewLength->setValue(Tdr::RunTimeLength(m_sampleTransform.transform(distance), velocity));
    ui->wNewVelocity->setValue(velocity);
}

// Finds the cable in two steps: the catalogue entry named by the "entry" attribute, then the
// element inside it. An unknown uuid gives a null element, so the old values show 0 and Apply does
// nothing.
void TdrCableUpdate::updateCurrentCable(const QString &cableUuid)
{
    using CommonDRELM::Entries::Cable::CableV1;
    const QString entryUuid =
        Widgets::Frame::ReadText(Tdr::CatalogAttributePath(*this, "cable", "entry"));
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid) : nullptr;
    if (!entry) {
        MODULE_LOG().warning()
            << "TdrCableUpdate::updateCurrentCable() not cable data entry with uuid=" << entryUuid
            << " found, could not get the cable with uuid=" << cableUuid;
        return;
    }
    m_cableElement = entry->getQueryInterface()->getDataElementByUuid(cableUuid);
    double length = 0.0;
    double velocity = 0.0;
    if (m_cableElement) {
        const auto cable = Analysis::utils::ParseElementAs<CableV1>(m_cableElement);
        // A cable that parses to the default also shows 0, and Apply refuses to write to it.
        if (!cable.isDefault()) {
            length = cable.value(CableNames::Length);
            velocity = cable.value(CableNames::Velocity);
        }
    }
    ui->wOldLength->setValue(length);
    ui->wOldVelocity->setValue(velocity);
}

void TdrCableUpdate::on_btnApply_clicked()
{
    using CommonDRELM::Entries::Cable::CableV1;
    if (!m_cableElement)
        return;
    const bool newLength = ui->bgLength->checkedButton() == ui->rbNewLength;
    const bool newVelocity = ui->bgVelocity->checkedButton() == ui->rbNewVelocity;
    if (newLength || newVelocity) {
        // Starts from the complete stored cable and changes only the chosen properties, because
        // the element is updated with a whole cable value.
        CableV1 cable = Analysis::utils::ParseElementAs<CableV1>(m_cableElement);
        if (cable.isDefault())
            return;
        // A length of 0 (no reflection found) never replaces the cable's length.
        if (newLength && ui->wNewLength->getValue() > 0.0)
            cable.setValue(CableNames::Length, ui->wNewLength->getValue());
        if (newVelocity)
            cable.setValue(CableNames::Velocity, ui->wNewVelocity->getValue());
        m_cableElement->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, Tdr::CableElementValue(cable),
            CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
    }
    // Also reached when both old values are chosen: nothing is written then, but the dialog still
    // closes. The early returns above leave it open.
    if (m_closeOnApply)
        close();
}

} // namespace Widgets
