// The status display of the advanced mode: status refresh, progress panel, sequence status.
#include "DacAdvancedMeasurementMode.h"

#include "ui_ManualMeasurement.h"

#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement {

namespace {

// Equals the context string of the other source of this class, so both look up their texts in the
// same place.
const char *const cAdvancedDisplayContext =
    "LayoutElements::Measurement::DacAdvancedMeasurementMode";

} // namespace

// Runs on each timer tick. When ShowDeviceVoltage returns false, the durations and button states
// stay as they were.
void DacAdvancedMeasurementMode::onStatusRefresh()
{
    const bool hvOn = Manual::IsBitSet(statusBits, QStringLiteral("hv_on"));
    if (!Manual::ShowDeviceVoltage(*ui, *this, deviceVoltageAttribute, voltageConverter, hvOn))
        return;
    Manual::ShowTestDuration(
        ui->lblDurationTest,
        readTestProperty({TestNames::MetaData.name(), TestNames::MetaInformation::Start.name()}),
        cAdvancedDisplayContext);
    Manual::ShowClock(ui->lblDurationHighVoltage, acquisitionClock, cAdvancedDisplayContext);
    // Read anew on each tick, which also gives the minimum step skip its regular chance to act.
    const CommonDRELM::DAC::utils::DacProgressInformation info = readProgressInformation();
    // A running test can always be finished, also during an acquisition: high voltage stays in
    // the operator's reach.
    ui->btnTesting->setEnabled(!acquisitionClock.isValid() || ui->btnTesting->isChecked());
    ui->btnMeasure->setEnabled(Manual::CanMeasure(info, hvOn, acquisitionClock.isValid()));
}

void DacAdvancedMeasurementMode::progressUpdate()
{
    // retranslateUi can lead here before monitoring has ever started, when there is no response to
    // read yet.
    if (!procedureNavigationResponse)
        return;
    const CommonDRELM::DAC::utils::DacProgressInformation info = readProgressInformation();
    // The text goes over with its %1 places still open; both stand for the same maximum.
    Manual::ApplyProgress(*ui, info, hasNextStep(info), hasPreviousStep(info),
                          tr("This voltage is above the maximum of %1. \nThe voltage will be "
                             "corrected to %1."),
                          cAdvancedDisplayContext);
}

void DacAdvancedMeasurementMode::onMeasurementSequenceStatusRefresh()
{
    // Stored before progressUpdate runs, because readProgressInformation compares it with
    // "running"; the other order would show the progress for the previous status.
    sequenceStatus = Manual::ApplySequenceStatus(
        *ui, *this, currentTestElement, cAdvancedDisplayContext,
        [this](const QString &identifier) { return loadCurrentTestElement(identifier); });
    progressUpdate();
}

} // namespace LayoutElements::Measurement
