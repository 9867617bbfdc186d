// Keeping the newest live PD calibration of the device as its calibration for the next shots.
#include "Calibration.h"

#include "ui_Calibration.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QPushButton>

namespace LayoutElements {

namespace {

using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;

// Live and stored entries differ only in the classification passed here. The type text joins
// category and version with an underscore, and it uses Category() for the live entry too, so both
// describe data of the same kind for the device.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
PdCalibrationEntry(const QString &classification, const QString &deviceIdentification)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(DacPdCalibrationV1::Category(), DacPdCalibrationV1::Version()),
        deviceIdentification, QString(), Bramlet::AppData::Volatile, 1);
}

// The calibration the value holds; false when it holds none.
bool PdCalibrationOfValue(const QVariant &value, DacPdCalibrationV1 &calibration)
{
    // The exact type is taken directly; the conversion below serves values of another type that
    // can become a calibration. canConvert() only tells that a conversion between the types
    // exists: one that fails at run time yields a default calibration with true, which the caller
    // filters with isDefault().
    if (value.userType() == qMetaTypeId<DacPdCalibrationV1>()) {
        calibration = value.value<DacPdCalibrationV1>();
        return true;
    }
    if (!value.canConvert<DacPdCalibrationV1>())
        return false;
    calibration = value.value<DacPdCalibrationV1>();
    return true;
}

} // namespace

// Copies the newest live calibration into the stored entry. Each early return comes before the
// note and the button are touched, so after a failure the button stays as it was and the operator
// can press it again.
void Calibration::on_btnSavePdCalibration_clicked()
{
    const auto live =
        PdCalibrationEntry(DacPdCalibrationV1::LiveCategory(), getDeviceIdentification());
    // Requested only when the live entry exists; without the live one there is nothing to copy.
    const auto stored =
        live ? PdCalibrationEntry(DacPdCalibrationV1::Category(), getDeviceIdentification())
             : nullptr;
    if (!live || !stored) {
        MODULE_LOG().warning()
            << "Calibration::on_btnSavePdCalibration_clicked() could not save pd calibration entry";
        return;
    }
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = live->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::PostProcessor(Query::TimeStampSorter()));
    // constLast() below needs a list that is not empty.
    if (elements.isEmpty()) {
        MODULE_LOG().warning() << "Calibration::on_btnSavePdCalibration_clicked() failed to save "
                                  "calibration, no live data";
        return;
    }
    // The query sorts by time stamp, and the last element is taken as the newest.
    const auto newest = elements.constLast();
    const auto value = newest->getQueryInterface()->getParsedData();
    DacPdCalibrationV1 calibration;
    // The order of the tests counts: value is dereferenced only once it is known to be set, and
    // isDefault() looks at what PdCalibrationOfValue() filled in. A default calibration must not
    // replace a stored one.
    if (!value || !PdCalibrationOfValue(*value, calibration) || calibration.isDefault()) {
        MODULE_LOG().warning() << "Calibration::on_btnSavePdCalibration_clicked() live value is no "
                                  "calibration, nothing saved, uuid="
                               << newest->getUuid();
        return;
    }
    // Without waiting for the repository's create task; the entry keeps one element.
    const QString appended = stored->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(calibration), Bramlet::Notification::AnyCreatePoint);
    // An empty return text means that nothing was appended. The copy carries the time of the save,
    // not that of the live element.
    if (appended.isEmpty()) {
        MODULE_LOG().warning()
            << "Calibration::on_btnSavePdCalibration_clicked() could not save pd calibration entry";
        return;
    }
    MODULE_LOG().log() << "Calibration::on_btnSavePdCalibration_clicked() saved calibration="
                       << newest->getUuid();
    // Reached only after a successful append, so the note never shows a time for a save that
    // failed.
    setSaveNote(m_ui->lblPdSaveNote, QDateTime::currentDateTime());
    m_ui->btnSavePdCalibration->setEnabled(false);
}

} // namespace LayoutElements
