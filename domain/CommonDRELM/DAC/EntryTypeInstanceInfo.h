#pragma once

#include <QString>
#include <QtGlobal>

namespace CommonDRELM::DAC::utils {

// One element of a typed entry: its time stamp, its uuid, the uuid of the entry that holds it and
// its value. Records order by time stamp.
template<typename T> struct EntryTypeInstanceInfo
{
    qint64 timestamp = 0;
    QString uuid;
    QString entryUuid;
    T instance;

    bool operator<(const EntryTypeInstanceInfo &other) const { return timestamp < other.timestamp; }
};

} // namespace CommonDRELM::DAC::utils
