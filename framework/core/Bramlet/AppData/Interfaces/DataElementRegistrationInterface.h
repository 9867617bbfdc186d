#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>
#include <Bramlet/Export.h>

#include <QString>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {

// Registers the element parser of a category and, with it, elements of that category.
class BRAMLET_INTERFACE DataElementRegistrationInterface
{
public:
    using ParserCreator = std::function<std::shared_ptr<DataElementParserInterface>()>;

    // False when the category has a parser already.
    virtual bool registerDataElementType(const CategoryType &type, const QString &detail,
                                         const ParserCreator &creator) = 0;
    virtual ~DataElementRegistrationInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
