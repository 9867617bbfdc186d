#pragma once

#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QString>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace CommonDRELM::Calibration {

// Selects one calibration shot of a device's shot entry by element uuid for a derived
// calculator.
class TRASTOR_EXPORT DacCalibrationCalculator : public Utilities::GuiContextVisitor
{
public:
    using ShotValidator = std::function<bool(const Entries::Test::ShotV1 &shot)>;

    DacCalibrationCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &shotClassification, const QString &shotEntryName,
                             const ShotValidator &shotValidator);
    DacCalibrationCalculator(const DacCalibrationCalculator &other);
    ~DacCalibrationCalculator() override;

    // False with the reason in error (when given) for an empty uuid, a missing entry or element,
    // an empty shot, a shot that is no calibration shot or one the validator refuses.
    bool setCurrentShotUuid(const QString &uuid, QString *error = nullptr);
    Entries::Test::ShotV1 getCurrentShot() const;
    QString getCurrentShotUuid() const;
    double getCurrentSampleRate() const;
    // The name of the device's entries.
    QString getShotEntryName() const;

private:
    QString m_shotClassification;
    QString m_shotEntryName;
    ShotValidator m_shotValidator;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_shotEntry;
    QString m_currentShotUuid;
    Entries::Test::ShotV1 m_currentShot;
};

} // namespace CommonDRELM::Calibration
