/*
 * Stores converter creators under lower-case keys and lowers the key again on lookup, so "Marker"
 * and "marker" reach the same creator.
 */
#include "Converter/ToolConverterFactory.h"

namespace Converter {

ToolConverterFactory::ToolConverterFactory() = default;
ToolConverterFactory::~ToolConverterFactory() = default;

bool ToolConverterFactory::registerConverter(const QString &key,
                                             const ToolConverterCreator &creator)
{
    return registerProduct(key.toLower(), creator);
}

Shared::Diagrams::Interfaces::ToolConverterInterfaceConstPtr
ToolConverterFactory::createConverter(const QString &key, const QString &name) const
{
    const auto creators = getRegisteredProducts();
    const auto creator = creators.constFind(key.toLower());
    if (creator == creators.constEnd())
        return nullptr;
    // The creator gets the name in its own spelling; the lowered key serves the lookup alone.
    return creator.value()(name);
}

} // namespace Converter
