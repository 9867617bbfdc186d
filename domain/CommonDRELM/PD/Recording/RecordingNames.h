#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::PD::Recording {

// The data-entry name of a recording's header.
TRASTOR_EXPORT extern const QString cstrHeaderEntryName;
// The categories of a recording's period blocks and voltage scopes.
TRASTOR_EXPORT extern const QString cstrPeriodBlockCategory;
TRASTOR_EXPORT extern const QString cstrVoltageScopeCategory;
// The template that recording file names are made from unless the operator sets another.
TRASTOR_EXPORT extern const QString cstrDefaultFileNameTemplate;

} // namespace CommonDRELM::PD::Recording
