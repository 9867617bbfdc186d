/*
 * Appends references to elements of other entries to one entry per device and counts the
 * successful appends. The recursive mutex covers both the entry and the count, so an append and
 * its increment are seen together. initialize has to come before the first addElement, and reset
 * goes between recordings.
 */
#include "CommonDRELM/PD/Recording/GlobalNavigationState.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>

#include <QMutexLocker>

namespace CommonDRELM::PD::Recording {

using Entries::Recording::PdGlobalNavigationElementV1;

GlobalNavigationState::GlobalNavigationState() = default;

GlobalNavigationState::~GlobalNavigationState() = default;

void GlobalNavigationState::initialize(const QString &deviceIdentification,
                                       const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    // The count is left alone here; it is reset that returns it to 0, so that the indices of a new
    // recording start from the beginning.
    m_entry = CreateRecordingEntry(PdGlobalNavigationElementV1::Category(),
                                   DataEntryParserKey<PdGlobalNavigationElementV1>(),
                                   GetDataEntryNameForDevice(deviceIdentification), storageId, 0);
}

bool GlobalNavigationState::addElement(int type, const QString &classification, const QString &name,
                                       const QString &entryUuid, const QString &elementUuid,
                                       const bool &wait)
{
    QMutexLocker locker(&m_mutex);
    // A reference with a blank part could not be followed, so it is refused before anything is
    // written.
    if (elementUuid.isEmpty() || classification.isEmpty() || name.isEmpty() || entryUuid.isEmpty())
        return false;
    PdGlobalNavigationElementV1 element;
    element.setType(Entries::Recording::PdGlobalNavigationType(type));
    element.setClassification(classification);
    element.setName(name);
    element.setEntryUuid(entryUuid);
    element.setElementUuid(elementUuid);
    // An empty uuid means that nothing was appended, and the count must then stay as it is.
    if (AppendRecordingElement(m_entry, QVariant::fromValue(element), wait).isEmpty())
        return false;
    ++m_elementCount;
    return true;
}

int GlobalNavigationState::getElementCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_elementCount;
}

void GlobalNavigationState::reset()
{
    QMutexLocker locker(&m_mutex);
    m_elementCount = 0;
    m_entry.reset();
}

} // namespace CommonDRELM::PD::Recording
