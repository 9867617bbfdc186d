/*
 * Answers list queries in two steps: elements are chosen by activation mask and, if asked, by
 * span, then a post-processor turns that list into the result. The two functors here are
 * ready-made post-processors with an overload for each list type, so the same object serves const
 * and non-const queries. Single elements are picked by index or uuid, with neither mask nor
 * post-processor.
 */
#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/Export.h>

#include <QList>

#include <algorithm>
#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {

// Lists, counts and picks the elements of an entry.
class BRAMLET_INTERFACE DataEntryQueryInterface
{
public:
    using ElementList = QList<std::shared_ptr<DataElementInterface>>;
    using ConstElementList = QList<std::shared_ptr<const DataElementInterface>>;
    // Takes the filtered list and returns what the query returns.
    using PostProcessor = std::function<ElementList(ElementList &&)>;
    using ConstPostProcessor = std::function<ConstElementList(ConstElementList &&)>;

    // Returns the list unchanged.
    struct PassThroughFilter
    {
        // A named rvalue reference is itself an lvalue, so std::move is what hands the list on
        // instead of asking for a copy.
        ElementList operator()(ElementList &&list) const { return std::move(list); }
        ConstElementList operator()(ConstElementList &&list) const { return std::move(list); }
    };

    // Sorts by ascending time stamp; equal stamps come in no defined order.
    struct TimeStampSorter
    {
        ElementList operator()(ElementList &&list) const { return sorted(std::move(list)); }
        ConstElementList operator()(ConstElementList &&list) const
        {
            return sorted(std::move(list));
        }

    private:
        // With an lvalue argument List would be deduced as a reference, and the return type with
        // it; both callers therefore pass std::move(list).
        template<typename List> static List sorted(List &&list)
        {
            // Stamps 30, 10, 20 come out as 10, 20, 30. The comparison must stay a strict "less
            // than", as std::sort requires. It asks both elements anew each time, so no pointer in
            // the list may be null and the stamps must hold still during the sort.
            std::sort(list.begin(), list.end(), [](const auto &left, const auto &right) {
                return left->getQueryInterface()->getTimestamp() <
                       right->getQueryInterface()->getTimestamp();
            });
            return std::move(list);
        }
    };

    // Both functors above convert to either function type, so the constness of the object picks
    // the overload.
    virtual ElementList getDataElements(const ActivationMask &mask,
                                        const PostProcessor &postProcessor) = 0;
    virtual ConstElementList getDataElements(const ActivationMask &mask,
                                             const ConstPostProcessor &postProcessor) const = 0;
    virtual ElementList getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                              const ActivationMask &mask,
                                              const PostProcessor &postProcessor) = 0;
    virtual ConstElementList
    getDataElementsBySpan(const quint64 &first, const quint64 &last, const ActivationMask &mask,
                          const ConstPostProcessor &postProcessor) const = 0;
    virtual quint64 getNumberOfDataElements(const ActivationMask &mask) const = 0;
    virtual std::shared_ptr<DataElementInterface> getDataElementByIndex(const quint64 &index) = 0;
    virtual std::shared_ptr<const DataElementInterface>
    getDataElementByIndex(const quint64 &index) const = 0;
    virtual std::shared_ptr<DataElementInterface> getDataElementByUuid(const QString &uuid) = 0;
    virtual std::shared_ptr<const DataElementInterface>
    getDataElementByUuid(const QString &uuid) const = 0;
    // The range comes back through both references; check the result before using them.
    virtual bool getTimeStampRange(quint64 &first, quint64 &last) const = 0;
    virtual ~DataEntryQueryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
