#pragma once

namespace Bramlet::AppConfig {

// Which of read and write an attribute or a backend allows; combined as bits.
enum AccessMode : int { NoAccess = 0, ReadAccess = 1, WriteAccess = 2, ReadWriteAccess = 3 };

} // namespace Bramlet::AppConfig
