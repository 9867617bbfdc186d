#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::PD::Recording {

// The data-entry name of a recording's header.
TRASTOR_EXPORT extern const QString cstrHeaderEntryName;
// The categories of a recording's period blocks and voltage scopes.
TRASTOR_EXPORT extern const QString cstrPeriodBlockCategory;
TRASTOR_EXPORT extern const QString cstrVoltageScopeCategory;

} // namespace CommonDRELM::PD::Recording
