#pragma once

// The identifiers of the shot views and the attributes they share in the analysis GUI context.
namespace LayoutElements::Analysis::ShotViews {

inline constexpr char DacShotList[] = "DacShotList";
inline constexpr char DacShotResultsWidget[] = "DacShotResultsWidget";

inline constexpr char SelectedShotAttribute[] = "selected_dac_shot_uuid";
inline constexpr char CableCoreNameAttribute[] = "cable_core_name";

// The item data role that carries a shot row's uuid.
inline constexpr int ShotUuidRole = 257;

} // namespace LayoutElements::Analysis::ShotViews
