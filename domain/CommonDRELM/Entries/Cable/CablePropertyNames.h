#pragma once

// The property names of the cable, core and joint entries: case-sensitive and shared by every
// user of the entries. The three types share "Name", "DateOfManufacture" and "Material".
namespace CommonDRELM::Entries::Cable::CablePropertyNames {

constexpr char Name[] = "Name";
constexpr char DateOfManufacture[] = "DateOfManufacture";
constexpr char Length[] = "Length";
constexpr char Material[] = "Material";
constexpr char U0[] = "U0";
constexpr char U[] = "U";
constexpr char Um[] = "Um";
constexpr char Topology[] = "Topology";
constexpr char Cores[] = "Cores";
constexpr char Ancestor[] = "Ancestor";
constexpr char TdrCalibrationRef[] = "TdrCalibrationRef";
constexpr char Velocity[] = "Velocity";

constexpr char Joints[] = "Joints";

constexpr char Index[] = "Index";
constexpr char Offset[] = "Offset";
constexpr char Comment[] = "Comment";

} // namespace CommonDRELM::Entries::Cable::CablePropertyNames
