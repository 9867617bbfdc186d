#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryRegister.h>
#include <CommonDRELM/Export.h>

#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QString>

#include <functional>
#include <memory>

namespace CommonDRELM {

// Makes the register of an entry type for one entry.
using DataEntryRegisterMaker =
    std::function<std::shared_ptr<const DataEntryRegister>(const DataEntryConstPtr &)>;

// The register makers of the entry types that bring their own display, search and format
// functions, keyed by type GUID. Filled while the library loads and read afterwards, so it has
// no lock.
class TRASTOR_EXPORT DataEntryRegisterFactory
    : public Shared::Factory<DataEntryRegister, QString, std::shared_ptr<const DataEntryRegister>,
                             DataEntryRegisterMaker>
{
public:
    ~DataEntryRegisterFactory() override;

    // The register of the entry's type bound to the entry; null when the type registered no
    // maker (or for a null entry).
    std::shared_ptr<const DataEntryRegister> createRegister(const DataEntryConstPtr &entry) const;

    // The functions of the entry that owns the last property of the path (the entry itself for
    // a path of one name), or the defaults of DataEntry when its type registered none.
    DataEntryPropertyDisplayWidget *createNestedPropertyDisplayWidget(
        const DataEntryRegister::ReaderPtr &reader, const DataEntryConstPtr &entry,
        const QString &text, const QStringList &path, const bool &flag, QWidget *parent) const;
    DataEntryPropertyQueryWidget *
    createNestedQueryWidget(const DataEntryRegister::ReaderPtr &reader,
                            const DataEntryConstPtr &entry, const QString &first,
                            const QString &second, const QStringList &path, QWidget *parent) const;
    QString formatNestedProperty(const DataEntryConstPtr &entry, const QStringList &path) const;
    bool queryNestedProperty(const DataEntryConstPtr &entry, const QStringList &path,
                             const QVariant &query) const;

private:
    // The owner of the path's last property with that property's name, and its register; the
    // register is null when the resolution failed or the owner's type registered no maker.
    std::shared_ptr<const DataEntryRegister> resolve(const DataEntryConstPtr &entry,
                                                     const QStringList &path,
                                                     DataEntryConstPtr &owner,
                                                     QString &propertyName) const;
};

class DataEntryRegisterFactorySingleton;

} // namespace CommonDRELM

namespace Shared {
// The one factory of the process lives in Trastor.
template<>
TRASTOR_EXPORT CommonDRELM::DataEntryRegisterFactory *
Singleton<CommonDRELM::DataEntryRegisterFactory>::getInstance();
} // namespace Shared

namespace CommonDRELM {

// The holder through which callers reach the factory: getInstance().
class TRASTOR_EXPORT DataEntryRegisterFactorySingleton
    : public Shared::Singleton<DataEntryRegisterFactory>
{
protected:
    DataEntryRegisterFactorySingleton();
    ~DataEntryRegisterFactorySingleton() override;
};

// Registers the maker of entry type T, built from T's static CreateEntryDisplayWidget,
// CreatePropertyDisplayWidget, CreateQueryWidget, QueryProperty and FormatProperty, under T's
// GUID; a GUID registered already keeps its first maker.
template<typename T> bool RegisterDataEntryRegisterMaker()
{
    const DataEntryRegister::EntryDisplayWidgetFunction entryDisplayWidget =
        &T::CreateEntryDisplayWidget;
    const DataEntryRegister::PropertyDisplayWidgetFunction propertyDisplayWidget =
        &T::CreatePropertyDisplayWidget;
    const DataEntryRegister::QueryWidgetFunction queryWidget = &T::CreateQueryWidget;
    const DataEntryRegister::QueryFunction query = &T::QueryProperty;
    const DataEntryRegister::FormatFunction format = &T::FormatProperty;
    return DataEntryRegisterFactorySingleton::getInstance()->registerProduct(
        T::Guid(), [=](const DataEntryConstPtr &entry) {
            return std::make_shared<const DataEntryRegister>(
                entry, entryDisplayWidget, propertyDisplayWidget, queryWidget, query, format);
        });
}

// The static object of an entry type that brings its own widget functions.
template<typename T> struct DataEntryRegisterSelfRegistration
{
    DataEntryRegisterSelfRegistration() { RegisterDataEntryRegisterMaker<T>(); }
};

} // namespace CommonDRELM
