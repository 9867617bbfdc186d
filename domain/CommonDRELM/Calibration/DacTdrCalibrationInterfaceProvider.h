#pragma once

#include <CommonDRELM/Calibration/DacTdrCalibrationCalculator.h>
#include <CommonDRELM/Calibration/Interfaces/CalibrationInterface.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

#include <QMap>
#include <QString>

#include <memory>

namespace CommonDRELM::Calibration {

// TDR calibrations of the devices: a calibration shot is averaged into its device's calibration,
// a stored calibration has its peaks found again; each result becomes the newest element of the
// device's volatile TDR calibration entry. One calculator per device entry name lives as long as
// the provider, so the average spans all shot requests of a device. One thread at a time.
// A change of gain, depth or window length restarts a device's calculator. Options are read
// anew on every use from <modules>.dac.devices.<entry name>.tdr. A calibration equal to a new
// DacTdrCalibrationV1 stands for none and is not published.
class TRASTOR_EXPORT DacTdrCalibrationInterfaceProvider : public Utilities::GuiContextVisitor,
                                                          public Interfaces::CalibrationInterface
{
public:
    explicit DacTdrCalibrationInterfaceProvider(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    // Copies share the calculators.
    DacTdrCalibrationInterfaceProvider(const DacTdrCalibrationInterfaceProvider &other);
    DacTdrCalibrationInterfaceProvider &operator=(const DacTdrCalibrationInterfaceProvider &other);
    ~DacTdrCalibrationInterfaceProvider() override;

    // False for an empty uuid or name, an unsupported source type (with a warning), a result
    // that is not valid or an entry that cannot be made.
    bool analyseCalibration(const Analysis::CalibrationAnalysisSourceType &sourceType,
                            const QString &elementUuid, const QString &dataEntryName) override;

private:
    bool publishCalibration(const Entries::Calibration::DacTdrCalibrationV1 &calibration,
                            const QString &dataEntryName);

    QMap<QString, std::shared_ptr<DacTdrCalibrationCalculator>> m_calculators;
};

} // namespace CommonDRELM::Calibration
