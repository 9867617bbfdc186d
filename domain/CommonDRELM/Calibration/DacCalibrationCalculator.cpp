/*
 * Looks up a shot by uuid in a named data entry, checks it and keeps it as the current shot for
 * the getters. setCurrentShotUuid() has to succeed before getCurrentShot() and
 * getCurrentSampleRate() have a shot to work with. The data entry is fetched on the first need and
 * kept for later selections.
 */
#include "DacCalibrationCalculator.h"

#include <CommonDRELM/DAC/ShotDataExtraction.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Calibration {

namespace {

// Returns false in every case, so that a check can report its reason and leave in one statement.
bool CalibrationCalculatorFails(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

DacCalibrationCalculator::DacCalibrationCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &shotClassification, const QString &shotEntryName,
    const ShotValidator &shotValidator)
    : Utilities::GuiContextVisitor(context)
    , m_shotClassification(shotClassification)
    , m_shotEntryName(shotEntryName)
    , m_shotValidator(shotValidator)
{}

// The copy shares the fetched entry but has its own uuid and shot, so selecting another shot in it
// leaves the original's selection as it was.
DacCalibrationCalculator::DacCalibrationCalculator(const DacCalibrationCalculator &other) = default;

DacCalibrationCalculator::~DacCalibrationCalculator() = default;

bool DacCalibrationCalculator::setCurrentShotUuid(const QString &uuid, QString *error)
{
    // The old shot is dropped before the checks, so a failed call leaves an empty shot and not the
    // previous one. The uuid stays set to the requested value even then.
    m_currentShot = Entries::Test::ShotV1();
    m_currentShotUuid = uuid;
    if (uuid.isEmpty())
        return CalibrationCalculatorFails(error, QStringLiteral("shot uuid is empty"));
    // A failed lookup leaves the pointer null, and the next call tries again.
    if (!m_shotEntry) {
        if (const auto appData = getAppData())
            m_shotEntry = appData->getDataEntryInterface()->getDataEntryByName(m_shotClassification,
                                                                               m_shotEntryName);
    }
    if (!m_shotEntry)
        return CalibrationCalculatorFails(error,
                                          QStringLiteral("could not retrieve shot data entry"));
    const auto element = m_shotEntry->getQueryInterface()->getDataElementByUuid(uuid);
    if (!element)
        return CalibrationCalculatorFails(
            error, QStringLiteral("could not retrieve shot with provided uuid"));
    const auto parsed = element->getQueryInterface()->getParsedData();
    if (parsed && parsed->canConvert<Entries::Test::ShotV1>())
        m_currentShot = parsed->value<Entries::Test::ShotV1>();
    // Also catches data that could not be converted, since the shot is still the empty one from
    // above.
    if (m_currentShot.isEmpty())
        return CalibrationCalculatorFails(error, QStringLiteral("invalid shot pointer received"));
    if (m_currentShot.measurementType() != 1) {
        m_currentShot = Entries::Test::ShotV1();
        return CalibrationCalculatorFails(
            error, QStringLiteral("shot %1 is not a calibration shot").arg(uuid));
    }
    // Without a validator the shot is accepted; calling an empty std::function would throw.
    if (m_shotValidator && !m_shotValidator(m_currentShot)) {
        m_currentShot = Entries::Test::ShotV1();
        return CalibrationCalculatorFails(
            error, QStringLiteral("validation for shot %1 failed").arg(uuid));
    }
    return true;
}

Entries::Test::ShotV1 DacCalibrationCalculator::getCurrentShot() const
{
    return m_currentShot;
}

QString DacCalibrationCalculator::getCurrentShotUuid() const
{
    return m_currentShotUuid;
}

QString DacCalibrationCalculator::getShotEntryName() const
{
    return m_shotEntryName;
}

double DacCalibrationCalculator::getCurrentSampleRate() const
{
    return DAC::utils::ShotRawData(m_currentShot).sampleRate();
}

} // namespace CommonDRELM::Calibration
