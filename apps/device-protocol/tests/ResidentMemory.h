#pragma once

// The resident memory of this process, for the cases and benchmarks that bound it.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace TolvekTests {

// In KiB; 0 when /proc cannot be read.
inline qint64 ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace TolvekTests
