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

std::shared_ptr<const DataEntryRegister>
DataEntryRegisterFactory::resolve(const DataEntryConstPtr &entry, const QStringList &path,
                                  DataEntryConstPtr &owner, QString &propertyName) const
{
    owner.reset();
    propertyName.clear();
    if (!entry || path.isEmpty())
        return nullptr;
    bool resolved = true;
    if (path.size() == 1) {
        owner = entry;
        propertyName = entry->getProperty(path.first()).getName();
    } else {
        DataEntryProperty property;
        resolved = entry->findNestedPropertyEntry(path, owner, property);
        propertyName = property.getName();
    }
    return resolved ? createRegister(owner) : nullptr;
}

DataEntryPropertyDisplayWidget *DataEntryRegisterFactory::createNestedPropertyDisplayWidget(
    const DataEntryRegister::ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &text,
    const QStringList &path, const bool &flag, QWidget *parent) const
{
    if (!entry)
        return nullptr;
    DataEntryConstPtr owner;
    QString name;
    if (const auto found = resolve(entry, path, owner, name))
        return found->createPropertyDisplayWidget(reader, text, name, flag, parent);
    return DataEntry::CreatePropertyDisplayWidget(reader, owner, text, name, flag, parent);
}

DataEntryPropertyQueryWidget *DataEntryRegisterFactory::createNestedQueryWidget(
    const DataEntryRegister::ReaderPtr &reader, const DataEntryConstPtr &entry,
    const QString &first, const QString &second, const QStringList &path, QWidget *parent) const
{
    if (!entry)
        return nullptr;
    DataEntryConstPtr owner;
    QString name;
    if (const auto found = resolve(entry, path, owner, name))
        return found->createQueryWidget(reader, first, second, path, parent);
    return DataEntry::CreateQueryWidget(reader, owner, first, second, path, parent);
}

QString DataEntryRegisterFactory::formatNestedProperty(const DataEntryConstPtr &entry,
                                                       const QStringList &path) const
{
    if (!entry)
        return QString();
    DataEntryConstPtr owner;
    QString name;
    if (const auto found = resolve(entry, path, owner, name))
        return found->formatProperty(name);
    return DataEntry::FormatProperty(owner, name);
}

bool DataEntryRegisterFactory::queryNestedProperty(const DataEntryConstPtr &entry,
                                                   const QStringList &path,
                                                   const QVariant &query) const
{
    if (!entry)
        return false;
    DataEntryConstPtr owner;
    QString name;
    if (const auto found = resolve(entry, path, owner, name))
        return found->queryProperty(name, query);
    return DataEntry::QueryProperty(owner, name, query);
}

DataEntryRegisterFactorySingleton::DataEntryRegisterFactorySingleton() = default;

DataEntryRegisterFactorySingleton::~DataEntryRegisterFactorySingleton() = default;

} // namespace CommonDRELM
