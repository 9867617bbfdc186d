#pragma once

// The identifiers under which the module offers the test procedure overview and the VLF diagram.
namespace LayoutElements::Analysis::Identifiers {

inline constexpr char DacTestProcedureOverview[] = "DacTestProcedureOverview";
inline constexpr char DacVlfDiagram[] = "DacVlfDiagram";

} // namespace LayoutElements::Analysis::Identifiers
