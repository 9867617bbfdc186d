#pragma once

#include <CommonDRELM/PD/Recording/RecordingEntry.h>

#include <QRecursiveMutex>

namespace CommonDRELM::PD::Recording {

// The device's global navigation entry of a recording: one element per element of the other
// entries, in the order in which they were written, and how many were appended.
class GlobalNavigationState
{
public:
    GlobalNavigationState();
    virtual ~GlobalNavigationState();

    void initialize(const QString &deviceIdentification, const QString &storageId);
    // Appends an element pointing at (entry, element), with wait stored before it returns; false
    // when a text is empty or the append failed. Only an appended element is counted: the count
    // is the "GlobalIndex" of the next time navigation element, which must name the global
    // element that follows it.
    bool addElement(int type, const QString &classification, const QString &name,
                    const QString &entryUuid, const QString &elementUuid, const bool &wait);
    int getElementCount() const;
    void reset();

private:
    mutable QRecursiveMutex m_mutex;
    int m_elementCount = 0;
    RecordingEntryPtr m_entry;
};

} // namespace CommonDRELM::PD::Recording
