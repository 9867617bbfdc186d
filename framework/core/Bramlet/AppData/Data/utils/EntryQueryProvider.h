#pragma once

#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <functional>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::Data::utils {

// Lists, counts and picks the elements of an entry. Lists work on a copy of the child list
// taken under the entry's lock.
class EntryQueryProvider : public Interfaces::DataEntryQueryInterface
{
public:
    using ElementTest =
        std::function<bool(const std::shared_ptr<const Interfaces::DataElementInterface> &)>;

    explicit EntryQueryProvider(Entries::Entry *entry);
    ~EntryQueryProvider() override;

    ElementList getDataElements(const ActivationMask &mask,
                                const PostProcessor &postProcessor) override;
    ConstElementList getDataElements(const ActivationMask &mask,
                                     const ConstPostProcessor &postProcessor) const override;
    ElementList getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                      const ActivationMask &mask,
                                      const PostProcessor &postProcessor) override;
    ConstElementList getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                           const ActivationMask &mask,
                                           const ConstPostProcessor &postProcessor) const override;
    quint64 getNumberOfDataElements(const ActivationMask &mask) const override;
    std::shared_ptr<Interfaces::DataElementInterface>
    getDataElementByIndex(const quint64 &index) override;
    std::shared_ptr<const Interfaces::DataElementInterface>
    getDataElementByIndex(const quint64 &index) const override;
    std::shared_ptr<Interfaces::DataElementInterface>
    getDataElementByUuid(const QString &uuid) override;
    std::shared_ptr<const Interfaces::DataElementInterface>
    getDataElementByUuid(const QString &uuid) const override;
    bool getTimeStampRange(quint64 &first, quint64 &last) const override;

    // The element passes the mask (CRITICAL for an unknown mask) and the test.
    bool applyMaskedFilter(const std::shared_ptr<const Interfaces::DataElementInterface> &element,
                           const ActivationMask &mask, const ElementTest &test) const;

private:
    // The entry's elements at one moment, each with its query interface. Holding the interfaces
    // keeps referenced elements alive while a query works on them; a reference whose element is
    // already gone is left out.
    struct Snapshot
    {
        ElementList elements;
        QList<std::shared_ptr<const Interfaces::DataElementQueryInterface>> queries;
    };

    Snapshot snapshot() const;
    ElementList filter(const Snapshot &elements, const ActivationMask &mask,
                       const ElementTest &test) const;

    const ElementTest m_defaultTest;
    Entries::Entry *const m_entry;
};

} // namespace Bramlet::AppData::Data::utils
