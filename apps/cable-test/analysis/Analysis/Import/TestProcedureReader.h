#pragma once

#include "LegacySections.h"

namespace Analysis::Import {

// "TestProcedure.prc": INI text, section "TestProcedure", key "Procedure" holding the voltage
// steps as "repetitions;multiple of U0" tokens separated by "{". Fails only when the file cannot
// be opened.
LegacyReadResult readTestProcedureFile(const QString &path);

} // namespace Analysis::Import
