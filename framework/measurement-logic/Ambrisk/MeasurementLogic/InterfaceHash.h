#pragma once

namespace Ambrisk::MeasurementLogic {

// The measurement logic's interface hash, compiled into Ambrisk, Quenby and every step-type
// plug-in. Change it whenever an interface that crosses these libraries changes.
inline constexpr char InterfaceHash[] = "1c01a4a8066b2537c1e0ddb6eef8b8ed6349a47a51556f5af18628b9fe1ba0e8";

} // namespace Ambrisk::MeasurementLogic
