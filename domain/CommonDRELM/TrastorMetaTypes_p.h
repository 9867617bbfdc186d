#pragma once

// Registrations of the domain library that stay beside the stream forms they use; called from
// RegisterTrastorMetaTypes only.
namespace CommonDRELM::Entries::Test {
void RegisterDacTestSummaryContainerTypes();
} // namespace CommonDRELM::Entries::Test
