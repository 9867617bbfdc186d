#include "CommonDRELM/DataEntryRegisterFactory.h"

namespace Shared {

template<>
CommonDRELM::DataEntryRegisterFactory *
Singleton<CommonDRELM::DataEntryRegisterFactory>::getInstance()
{
    static CommonDRELM::DataEntryRegisterFactory factory;
    return &factory;
}

} // namespace Shared

namespace CommonDRELM {

DataEntryRegisterFactory::~DataEntryRegisterFactory() = default;

std::shared_ptr<const DataEntryRegister>
DataEntryRegisterFactory::createRegister(const DataEntryConstPtr &entry) const
{
    if (!entry)
        return nullptr;
    const DataEntryRegisterMaker maker = getRegisteredProducts().value(entry->getGuid());
    return maker ? maker(entry) : nullptr;
}

DataEntryRegisterFactorySingleton::DataEntryRegisterFactorySingleton() = default;

DataEntryRegisterFactorySingleton::~DataEntryRegisterFactorySingleton() = default;

} // namespace CommonDRELM
