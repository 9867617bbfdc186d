#include "EntryQueryProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Interfaces/DataElementQueryInterface.h"

#include <Shared/Logging/Log.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Bramlet::AppData::Data::utils {

namespace {

EntryQueryProvider::ConstElementList
EntryQueryProviderToConst(const EntryQueryProvider::ElementList &elements)
{
    EntryQueryProvider::ConstElementList constElements;
    constElements.reserve(elements.size());
    for (const auto &element : elements)
        constElements.append(element);
    return constElements;
}

bool EntryQueryProviderAcceptAll(const std::shared_ptr<const Interfaces::DataElementInterface> &)
{
    return true;
}

} // namespace

EntryQueryProvider::EntryQueryProvider(Entries::Entry *entry)
    : m_defaultTest([](const std::shared_ptr<const Interfaces::DataElementInterface> &element) {
        return static_cast<bool>(element);
    })
    , m_entry(entry)
{}

EntryQueryProvider::~EntryQueryProvider() = default;

EntryQueryProvider::Snapshot EntryQueryProvider::snapshot() const
{
    // getChildren copies the child list in child order under the entry's lock.
    Snapshot elements;
    for (const auto &child : m_entry->getChildren(false)) {
        auto element = std::dynamic_pointer_cast<Interfaces::DataElementInterface>(child);
        auto query = element ? std::as_const(*element).getQueryInterface() : nullptr;
        if (query) {
            elements.elements.append(std::move(element));
            elements.queries.append(std::move(query));
        }
    }
    return elements;
}

bool EntryQueryProvider::applyMaskedFilter(
    const std::shared_ptr<const Interfaces::DataElementInterface> &element,
    const ActivationMask &mask, const ElementTest &test) const
{
    switch (mask) {
    case ActiveElements:
        return element->getQueryInterface()->isActive() && test(element);
    case InactiveElements:
        return !element->getQueryInterface()->isActive() && test(element);
    case AllElements:
        return test(element);
    }
    MODULE_LOG().critical() << "Entry::applyMaskedFilter() called with unknown mask: "
                            << static_cast<int>(mask);
    return false;
}

EntryQueryProvider::ElementList EntryQueryProvider::filter(const Snapshot &elements,
                                                           const ActivationMask &mask,
                                                           const ElementTest &test) const
{
    ElementList kept;
    for (const auto &element : elements.elements) {
        if (applyMaskedFilter(element, mask, test))
            kept.append(element);
    }
    return kept;
}

EntryQueryProvider::ElementList
EntryQueryProvider::getDataElements(const ActivationMask &mask, const PostProcessor &postProcessor)
{
    const Snapshot elements = snapshot();
    return postProcessor(
        filter(elements, mask,
               mask == AllElements ? m_defaultTest : ElementTest(EntryQueryProviderAcceptAll)));
}

EntryQueryProvider::ConstElementList
EntryQueryProvider::getDataElements(const ActivationMask &mask,
                                    const ConstPostProcessor &postProcessor) const
{
    const Snapshot elements = snapshot();
    return postProcessor(EntryQueryProviderToConst(
        filter(elements, mask,
               mask == AllElements ? m_defaultTest : ElementTest(EntryQueryProviderAcceptAll))));
}

EntryQueryProvider::ElementList
EntryQueryProvider::getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                          const ActivationMask &mask,
                                          const PostProcessor &postProcessor)
{
    const ElementTest inSpan = [first, last](const auto &element) {
        const quint64 timestamp = element->getQueryInterface()->getTimestamp();
        return first <= timestamp && timestamp <= last;
    };
    const Snapshot elements = snapshot();
    return postProcessor(filter(elements, mask, inSpan));
}

EntryQueryProvider::ConstElementList
EntryQueryProvider::getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                          const ActivationMask &mask,
                                          const ConstPostProcessor &postProcessor) const
{
    const ElementTest inSpan = [first, last](const auto &element) {
        const quint64 timestamp = element->getQueryInterface()->getTimestamp();
        return first <= timestamp && timestamp <= last;
    };
    const Snapshot elements = snapshot();
    return postProcessor(EntryQueryProviderToConst(filter(elements, mask, inSpan)));
}

quint64 EntryQueryProvider::getNumberOfDataElements(const ActivationMask &mask) const
{
    if (mask == AllElements)
        return m_entry->getNumberOfChildren();
    return static_cast<quint64>(filter(snapshot(), mask, EntryQueryProviderAcceptAll).size());
}

std::shared_ptr<Interfaces::DataElementInterface>
EntryQueryProvider::getDataElementByIndex(const quint64 &index)
{
    return std::dynamic_pointer_cast<Interfaces::DataElementInterface>(
        m_entry->getChildByIndex(index));
}

std::shared_ptr<const Interfaces::DataElementInterface>
EntryQueryProvider::getDataElementByIndex(const quint64 &index) const
{
    return std::dynamic_pointer_cast<const Interfaces::DataElementInterface>(
        static_cast<const Entries::Entry *>(m_entry)->getChildByIndex(index));
}

std::shared_ptr<Interfaces::DataElementInterface>
EntryQueryProvider::getDataElementByUuid(const QString &uuid)
{
    return std::dynamic_pointer_cast<Interfaces::DataElementInterface>(m_entry->getChildById(uuid));
}

std::shared_ptr<const Interfaces::DataElementInterface>
EntryQueryProvider::getDataElementByUuid(const QString &uuid) const
{
    return std::dynamic_pointer_cast<const Interfaces::DataElementInterface>(
        static_cast<const Entries::Entry *>(m_entry)->getChildById(uuid));
}

bool EntryQueryProvider::getTimeStampRange(quint64 &first, quint64 &last) const
{
    if (getNumberOfDataElements(AllElements) == 0)
        return false;
    quint64 lowest = std::numeric_limits<quint64>::max();
    quint64 highest = 0;
    for (const auto &query : snapshot().queries) {
        const quint64 timestamp = query->getTimestamp();
        lowest = std::min(lowest, timestamp);
        highest = std::max(highest, timestamp);
    }
    first = std::min(lowest, highest);
    last = std::max(lowest, highest);
    return true;
}

} // namespace Bramlet::AppData::Data::utils
