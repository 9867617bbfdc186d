#include "ElementRegistrationProvider.h"

#include "Bramlet/AppData/Data/Elements/ElementSelfRegistration.h"

#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

namespace Bramlet::AppData::Data::utils {

ElementRegistrationProvider::ElementRegistrationProvider() = default;

ElementRegistrationProvider::~ElementRegistrationProvider() = default;

bool ElementRegistrationProvider::registerDataElementType(const CategoryType &type,
                                                          const QString &detail,
                                                          const ParserCreator &creator)
{
    const Entries::EntryCategory category(type, detail);
    auto *parsers = Elements::Parsers::ElementParserFactory::getInstance();
    if (parsers->isProductRegistered(category) || !parsers->registerProduct(category, creator))
        return false;
    auto *elements = Elements::ElementsFactory::getInstance();
    if (elements->isProductRegistered(category))
        return true;
    elements->registerProduct(category, [category](const Elements::ElementData &data) {
        return Elements::ElementSelfRegistration<Elements::Element>::createElement(category, data);
    });
    const auto list = AppConfig::utils::RepositoryProvider::getInstance()->getInternalList(
        QStringLiteral("custom_data_elements"), QStringLiteral("types"));
    if (list) {
        const QString text = ConvertDataEntryCategoryToString(category);
        list->addElementToList(text, text, true);
    }
    return true;
}

} // namespace Bramlet::AppData::Data::utils
