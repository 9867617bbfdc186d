#pragma once

#include <Bramlet/AppData/Data/Elements/ElementDeserializeInformation.h>
#include <Bramlet/AppData/Data/Entries/EntryCategory.h>
#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QMutex>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Data::Elements::Parsers {

using ElementParserPtr = std::shared_ptr<Interfaces::DataElementParserInterface>;
using ElementParserCreator = std::function<ElementParserPtr()>;

// The process-wide parser factory: one parser instance per category. A creator is only ever
// added for a category that has none, and never replaced or removed.
class ElementParserFactory : public Shared::Singleton<ElementParserFactory>,
                             public Shared::Factory<ElementParserFactory, Entries::EntryCategory,
                                                    ElementParserPtr, ElementParserCreator>
{
    using CreatorTable = Shared::Factory<ElementParserFactory, Entries::EntryCategory,
                                         ElementParserPtr, ElementParserCreator>;

public:
    // Defined in the library, so that every user reaches the library's one instance.
    static ElementParserFactory *getInstance();

    bool registerProduct(const Entries::EntryCategory &category,
                         const ElementParserCreator &creator);
    bool isProductRegistered(const Entries::EntryCategory &category) const;

    // The parser of the category, made once by its creator; empty while none is registered.
    ElementParserPtr getParser(const Entries::EntryCategory &category);

protected:
    ElementParserFactory();
    ~ElementParserFactory() override;

private:
    mutable QMutex m_mutex;
    QHash<Entries::EntryCategory, ElementParserPtr> m_parsers;
};

// The parser's bytes for a parsed value; false when the parser gives no bytes for a value
// whose own byte form is not empty (it could not convert it).
bool ConvertParsedValueToRawData(const ElementParserPtr &parser,
                                 const std::shared_ptr<QVariant> &value, QByteArray &raw);

// The element's value parsed from its raw bytes. Damage the parser finds is logged with the
// element and reported to the element's storage, so that those who show the storage see it.
std::shared_ptr<QVariant> ConvertRawDataOfElement(const ElementParserPtr &parser,
                                                  const ElementDeserializeInformation &element,
                                                  const QByteArray &raw);

} // namespace Bramlet::AppData::Data::Elements::Parsers
