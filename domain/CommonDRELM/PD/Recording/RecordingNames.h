#pragma once

#include <QString>

namespace CommonDRELM::PD::Recording {

// The data-entry name of a recording's header.
extern const QString cstrHeaderEntryName;
// The categories of a recording's period blocks and voltage scopes.
extern const QString cstrPeriodBlockCategory;
extern const QString cstrVoltageScopeCategory;
// The template that recording file names are made from unless the operator sets another.
extern const QString cstrDefaultFileNameTemplate;

} // namespace CommonDRELM::PD::Recording
