#pragma once

namespace Bramlet::Core {

// The core's interface hash, compiled into the core, Quenby and every core plug-in. Change it
// whenever an interface that crosses these libraries changes, so that mismatched builds refuse
// each other.
inline constexpr char InterfaceHash[] = "7711c1c3f2e717059832c91c339f002d96a7547d338977dbf88fd2c05c62b6bf";

} // namespace Bramlet::Core
