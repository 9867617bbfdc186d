/*
 * Answers calibration requests per device: it picks the calculator kept under the device's entry
 * name, runs it on a shot or on a stored calibration, and publishes the outcome. Control runs from
 * analyseCalibration through the calculator into publishCalibration, whose result becomes the
 * return value. The map of calculators is the state shared between calls, so what one request
 * leaves in a calculator is there for the next request with the same name.
 */
#include "DacTdrCalibrationInterfaceProvider.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QDateTime>

namespace CommonDRELM::Calibration {

namespace {

// Samples kept before the pulse maximum in each averaged window.
constexpr quint64 TdrProviderPulseLead = 50;

} // namespace

DacTdrCalibrationInterfaceProvider::DacTdrCalibrationInterfaceProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : Utilities::GuiContextVisitor(context)
{}

// The map is copied with its shared pointers. A shot analysed through one copy therefore moves the
// average the other sees, for names present when the copy was made; a name first used later gets a
// separate calculator in each copy.
DacTdrCalibrationInterfaceProvider::DacTdrCalibrationInterfaceProvider(
    const DacTdrCalibrationInterfaceProvider &other) = default;

DacTdrCalibrationInterfaceProvider &DacTdrCalibrationInterfaceProvider::operator=(
    const DacTdrCalibrationInterfaceProvider &other) = default;

DacTdrCalibrationInterfaceProvider::~DacTdrCalibrationInterfaceProvider() = default;

bool DacTdrCalibrationInterfaceProvider::analyseCalibration(
    const Analysis::CalibrationAnalysisSourceType &sourceType, const QString &elementUuid,
    const QString &dataEntryName)
{
    if (dataEntryName.isEmpty() || elementUuid.isEmpty())
        return false;
    // The reference points into the map: a new name is inserted with a null pointer, and the
    // assignment below fills that same slot. The entry stays even when the source type is then
    // rejected.
    std::shared_ptr<DacTdrCalibrationCalculator> &calculator = m_calculators[dataEntryName];
    if (!calculator) {
        // The options of a device live below "<modules>.dac.devices.<entry name>.tdr".
        const auto context = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
            getContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                              {Shared::GuiContexts::Modules,
                               {QStringLiteral("dac"), QStringLiteral("devices"), dataEntryName,
                                QStringLiteral("tdr")}}});
        calculator = std::make_shared<DacTdrCalibrationCalculator>(context, dataEntryName,
                                                                   TdrProviderPulseLead);
    }
    Entries::Calibration::DacTdrCalibrationV1 calibration;
    switch (sourceType) {
    case Analysis::CalibrationAnalysisSourceShot:
        // A shot that is not selected leaves an empty current shot, whose calibration is not
        // valid and so is not published.
        calculator->setCurrentShotUuid(elementUuid);
        // Works on the shot selected by the call above, so the selection has to come first.
        calibration = calculator->extractTdrCalibrationFromCurrentShot();
        break;
    case Analysis::CalibrationAnalysisSourceTdr:
        calibration = calculator->recalculateTdrCalibrationFromCurrentTdr(elementUuid);
        break;
    default:
        MODULE_LOG().warning() << "DacTdrCalibrationInterfaceProvider::analyseCalibration() "
                                  "unsupported type retrieved! Can not analyse a tdr calibration "
                                  "with provided source types";
        return false;
    }
    return publishCalibration(calibration, dataEntryName);
}

bool DacTdrCalibrationInterfaceProvider::publishCalibration(
    const Entries::Calibration::DacTdrCalibrationV1 &calibration, const QString &dataEntryName)
{
    using Entries::Calibration::DacTdrCalibrationV1;
    if (DacTdrCalibrationCalculator::IsDefaultCalibration(calibration))
        return false;
    const auto entry = DAC::utils::CreateDataEntryWithFullInformation(
        DacTdrCalibrationV1::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(DacTdrCalibrationV1::Category(),
                                    DacTdrCalibrationV1::Version()),
        dataEntryName, QString(), Bramlet::AppData::Volatile, 1);
    if (!entry)
        return false;
    // The element holds its own copy of the calibration behind a shared pointer, so the caller's
    // object may go away. Its time stamp is the moment of publishing in milliseconds, not the time
    // of the shot.
    entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<DacTdrCalibrationV1>(calibration)),
        Bramlet::Notification::PostCreate);
    return true;
}

} // namespace CommonDRELM::Calibration
