#pragma once

// The identifiers and shared names of the analysis application's pages.
namespace LayoutElements::Analysis::PageIdentifiers {

inline constexpr char DacTestSelection[] = "DacTestSelection";
inline constexpr char DacTestOverview[] = "DacTestOverview";

// Roles of the entries of the test list.
inline constexpr int TestInformationRole = 0x0100 + 2;
inline constexpr int TestDataInformationRole = 0x0100 + 3;
inline constexpr int CreationTimeRole = 0x0100 + 4;

} // namespace LayoutElements::Analysis::PageIdentifiers
