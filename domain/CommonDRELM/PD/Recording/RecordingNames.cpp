/*
 * Holds the single definition of each shared name; they are set up during static initialisation,
 * so static objects elsewhere must not read them.
 */
#include "CommonDRELM/PD/Recording/RecordingNames.h"

namespace CommonDRELM::PD::Recording {

const QString cstrHeaderEntryName = QStringLiteral("pd_replay_header");
const QString cstrPeriodBlockCategory = QStringLiteral("pd_replay_period_blocks");
const QString cstrVoltageScopeCategory = QStringLiteral("pd_replay_voltage_scope");
const QString cstrDefaultFileNameTemplate = QStringLiteral("%TYPE% %SERIAL% %DATE%_%TIME%");

} // namespace CommonDRELM::PD::Recording
