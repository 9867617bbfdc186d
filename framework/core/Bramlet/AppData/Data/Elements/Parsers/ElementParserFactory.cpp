/*
 * Supplies the parser for a category and wraps its conversions with checks. getParser() makes a
 * parser on first request and hands the same shared instance to later callers, so a parser must
 * not keep state belonging to one element. The two free functions take a parser that the caller
 * has already obtained and must not be null: one detects values that could not be converted to
 * bytes, the other reports damage found while reading.
 */
#include "ElementParserFactory.h"

#include "Bramlet/AppData/Data/Elements/Parsers/DefaultElementParser.h"
#include "Bramlet/AppData/Data/Elements/Parsers/FloatingPointNumberElementParser.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::Data::Elements::Parsers {

ElementParserFactory::ElementParserFactory() = default;

ElementParserFactory::~ElementParserFactory() = default;

ElementParserFactory *ElementParserFactory::getInstance()
{
    return Shared::Singleton<ElementParserFactory>::getInstance();
}

bool ElementParserFactory::registerProduct(const Entries::EntryCategory &category,
                                           const ElementParserCreator &creator)
{
    QMutexLocker locker(&m_mutex);
    return CreatorTable::registerProduct(category, creator);
}

bool ElementParserFactory::isProductRegistered(const Entries::EntryCategory &category) const
{
    QMutexLocker locker(&m_mutex);
    return CreatorTable::isProductRegistered(category);
}

ElementParserPtr ElementParserFactory::getParser(const Entries::EntryCategory &category)
{
    // The mutex stays locked while the creator runs, so two threads can't make two parsers for one
    // category. A creator must therefore not call back into this factory, since the mutex is not
    // recursive.
    QMutexLocker locker(&m_mutex);
    const auto known = m_parsers.constFind(category);
    if (known != m_parsers.constEnd())
        return known.value();
    const ElementParserCreator creator = getRegisteredProducts().value(category);
    if (!creator)
        return {};
    // Only found parsers are kept: a category registered after a first lookup still gets one.
    ElementParserPtr parser = creator();
    if (parser)
        m_parsers.insert(category, parser);
    return parser;
}

bool ConvertParsedValueToRawData(const ElementParserPtr &parser,
                                 const std::shared_ptr<QVariant> &value, QByteArray &raw)
{
    raw = parser->convertToRawData(value);
    // No bytes is a failure only if the value has some of its own: "abc" giving an empty raw
    // returns false, an empty text returns true. The value must not be null, as it is read here
    // whenever raw is empty.
    return !raw.isEmpty() || value->toByteArray().isEmpty();
}

std::shared_ptr<QVariant> ConvertRawDataOfElement(const ElementParserPtr &parser,
                                                  const ElementDeserializeInformation &element,
                                                  const QByteArray &raw)
{
    QString damage;
    const std::shared_ptr<QVariant> value = parser->convertFromRawDataNotingDamage(raw, damage);
    if (damage.isEmpty())
        return value;
    // The element refers to its storage weakly; if that is gone, the damage is still logged, but
    // without a storage name and with nothing reported.
    const auto storage = std::dynamic_pointer_cast<Storages::Storage>(element.entry.storage.lock());
    MODULE_LOG().warning() << "ConvertRawDataOfElement() element=" << element.uuid
                           << " of entry=" << element.entry.uuid << ": " << damage
                           << (storage ? QStringLiteral(" storage=") + storage->getName()
                                       : QString());
    if (const auto implementation = storage ? storage->getImplementation() : nullptr)
        implementation->reportDamage({QStringLiteral("element %1: %2").arg(element.uuid, damage)});
    // Damage does not withhold the value: the caller gets whatever the parser made of the bytes.
    return value;
}

namespace {

// The parsers of the built-in category types, registered when the library is loaded.
struct ElementParserFactoryRegistration
{
    ElementParserFactoryRegistration()
    {
        ElementParserFactory *factory = ElementParserFactory::getInstance();
        // The three categories below share this creator, not a parser: getParser() keeps one
        // instance for each category.
        const ElementParserCreator byteParser = [] {
            return std::make_shared<DefaultElementParser>();
        };
        factory->registerProduct(Entries::EntryCategory(Binary, QString()), byteParser);
        factory->registerProduct(Entries::EntryCategory(Text, QString()), byteParser);
        factory->registerProduct(Entries::EntryCategory(Unit, QString()), byteParser);
        factory->registerProduct(Entries::EntryCategory(Float, QString()), [] {
            return std::make_shared<FloatingPointNumberElementParser>();
        });
    }
};

const ElementParserFactoryRegistration elementParserFactoryRegistration;

} // namespace

} // namespace Bramlet::AppData::Data::Elements::Parsers
