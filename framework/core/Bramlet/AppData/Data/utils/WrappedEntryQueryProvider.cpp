#include "WrappedEntryQueryProvider.h"

#include "Bramlet/AppData/Data/Elements/WrappedElement.h"

namespace Bramlet::AppData::Data::utils {

using WrappedEntryQueryTarget = std::shared_ptr<Interfaces::DataEntryQueryInterface>;
using WrappedEntryQueryConstTarget = std::shared_ptr<const Interfaces::DataEntryQueryInterface>;

WrappedEntryQueryProvider::WrappedEntryQueryProvider(
    const std::weak_ptr<Interfaces::DataEntryQueryInterface> &target, const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedEntryQueryProvider::WrappedEntryQueryProvider(
    const std::weak_ptr<const Interfaces::DataEntryQueryInterface> &target, const LockPtr &lock,
    ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedEntryQueryProvider::~WrappedEntryQueryProvider() = default;

std::shared_ptr<Interfaces::DataElementInterface> WrappedEntryQueryProvider::wrap(
    const std::shared_ptr<Interfaces::DataElementInterface> &element) const
{
    if (!element)
        return nullptr;
    return std::make_shared<Elements::WrappedElement>(element, m_lock);
}

std::shared_ptr<const Interfaces::DataElementInterface> WrappedEntryQueryProvider::wrap(
    const std::shared_ptr<const Interfaces::DataElementInterface> &element) const
{
    if (!element)
        return nullptr;
    return std::make_shared<Elements::WrappedElement>(element, m_lock, ReadOnlyForm());
}

WrappedEntryQueryProvider::ElementList
WrappedEntryQueryProvider::wrap(const ElementList &elements) const
{
    ElementList wrapped;
    wrapped.reserve(elements.size());
    for (const auto &element : elements)
        wrapped.append(wrap(element));
    return wrapped;
}

WrappedEntryQueryProvider::ConstElementList
WrappedEntryQueryProvider::wrap(const ConstElementList &elements) const
{
    ConstElementList wrapped;
    wrapped.reserve(elements.size());
    for (const auto &element : elements)
        wrapped.append(wrap(element));
    return wrapped;
}

WrappedEntryQueryProvider::ElementList
WrappedEntryQueryProvider::getDataElements(const ActivationMask &mask,
                                           const PostProcessor &postProcessor)
{
    return writeTarget(ElementList(), [&](const WrappedEntryQueryTarget &target) {
        return wrap(target->getDataElements(mask, postProcessor));
    });
}

WrappedEntryQueryProvider::ConstElementList
WrappedEntryQueryProvider::getDataElements(const ActivationMask &mask,
                                           const ConstPostProcessor &postProcessor) const
{
    return readTarget(ConstElementList(), [&](const WrappedEntryQueryConstTarget &target) {
        return wrap(target->getDataElements(mask, postProcessor));
    });
}

WrappedEntryQueryProvider::ElementList
WrappedEntryQueryProvider::getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                                 const ActivationMask &mask,
                                                 const PostProcessor &postProcessor)
{
    return writeTarget(ElementList(), [&](const WrappedEntryQueryTarget &target) {
        return wrap(target->getDataElementsBySpan(first, last, mask, postProcessor));
    });
}

WrappedEntryQueryProvider::ConstElementList
WrappedEntryQueryProvider::getDataElementsBySpan(const quint64 &first, const quint64 &last,
                                                 const ActivationMask &mask,
                                                 const ConstPostProcessor &postProcessor) const
{
    return readTarget(ConstElementList(), [&](const WrappedEntryQueryConstTarget &target) {
        return wrap(target->getDataElementsBySpan(first, last, mask, postProcessor));
    });
}

quint64 WrappedEntryQueryProvider::getNumberOfDataElements(const ActivationMask &mask) const
{
    return readTarget(quint64(0), [&mask](const WrappedEntryQueryConstTarget &target) {
        return target->getNumberOfDataElements(mask);
    });
}

std::shared_ptr<Interfaces::DataElementInterface>
WrappedEntryQueryProvider::getDataElementByIndex(const quint64 &index)
{
    return writeTarget(std::shared_ptr<Interfaces::DataElementInterface>(),
                       [&](const WrappedEntryQueryTarget &target) {
                           return wrap(target->getDataElementByIndex(index));
                       });
}

std::shared_ptr<const Interfaces::DataElementInterface>
WrappedEntryQueryProvider::getDataElementByIndex(const quint64 &index) const
{
    return readTarget(std::shared_ptr<const Interfaces::DataElementInterface>(),
                      [&](const WrappedEntryQueryConstTarget &target) {
                          return wrap(target->getDataElementByIndex(index));
                      });
}

std::shared_ptr<Interfaces::DataElementInterface>
WrappedEntryQueryProvider::getDataElementByUuid(const QString &uuid)
{
    return writeTarget(std::shared_ptr<Interfaces::DataElementInterface>(),
                       [&](const WrappedEntryQueryTarget &target) {
                           return wrap(target->getDataElementByUuid(uuid));
                       });
}

std::shared_ptr<const Interfaces::DataElementInterface>
WrappedEntryQueryProvider::getDataElementByUuid(const QString &uuid) const
{
    return readTarget(std::shared_ptr<const Interfaces::DataElementInterface>(),
                      [&](const WrappedEntryQueryConstTarget &target) {
                          return wrap(target->getDataElementByUuid(uuid));
                      });
}

bool WrappedEntryQueryProvider::getTimeStampRange(quint64 &first, quint64 &last) const
{
    return readTarget(false, [&](const WrappedEntryQueryConstTarget &target) {
        return target->getTimeStampRange(first, last);
    });
}

} // namespace Bramlet::AppData::Data::utils
