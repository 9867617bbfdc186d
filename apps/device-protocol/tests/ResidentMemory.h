#pragma once

// The resident memory of this process, for the cases and benchmarks that bound it.
#include <Testing/Helpers.h>

#include <QCoreApplication>

namespace TolvekTests {

// AddressSanitizer keeps freed blocks resident in its quarantine (up to 256 MiB), and both
// sanitizers keep shadow memory: the bounds on resident memory are this many times larger in their
// builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr qint64 cResidentBoundFactor = 3;
#else
inline constexpr qint64 cResidentBoundFactor = 1;
#endif

// In KiB; 0 when /proc cannot be read.
inline qint64 ResidentKilobytes()
{
    return Testing::ProcessStatusField(QCoreApplication::applicationPid(), "VmRSS").toLongLong();
}

} // namespace TolvekTests
