#pragma once

// The property names of the test entry: case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Test::TestPropertyNames {

constexpr char MetaData[] = "MetaData";
constexpr char Configuration[] = "Configuration";
constexpr char UsedDevices[] = "UsedDevices";
constexpr char MeasureMode[] = "MeasureMode";

} // namespace CommonDRELM::Entries::Test::TestPropertyNames
