#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace Bramlet::AppData::Data::utils {

// The entry query interface as modules hold it: every element it hands out is wrapped, in the
// full form from the non-const queries and read-only from the const ones.
class WrappedEntryQueryProvider : public Interfaces::DataEntryQueryInterface,
                                  private WrappedTarget<Interfaces::DataEntryQueryInterface>
{
public:
    WrappedEntryQueryProvider(const std::weak_ptr<Interfaces::DataEntryQueryInterface> &target,
                              const LockPtr &lock);
    WrappedEntryQueryProvider(
        const std::weak_ptr<const Interfaces::DataEntryQueryInterface> &target, const LockPtr &lock,
        ReadOnlyForm);
    ~WrappedEntryQueryProvider() override;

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

private:
    ElementList wrap(const ElementList &elements) const;
    ConstElementList wrap(const ConstElementList &elements) const;
    std::shared_ptr<Interfaces::DataElementInterface>
    wrap(const std::shared_ptr<Interfaces::DataElementInterface> &element) const;
    std::shared_ptr<const Interfaces::DataElementInterface>
    wrap(const std::shared_ptr<const Interfaces::DataElementInterface> &element) const;
};

} // namespace Bramlet::AppData::Data::utils
