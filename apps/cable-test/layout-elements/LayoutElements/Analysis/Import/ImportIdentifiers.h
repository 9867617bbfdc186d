#pragma once

// The identifier of the import page's element and the data its found list keeps.
namespace LayoutElements::Analysis::ImportIdentifiers {

inline constexpr char DacTestImport[] = "DacAnalysisTestImport";
// The entry's import source (Analysis::Import::ImportPropertiesPtr).
inline constexpr int ImportSourceRole = 0x0100 + 1;

} // namespace LayoutElements::Analysis::ImportIdentifiers
