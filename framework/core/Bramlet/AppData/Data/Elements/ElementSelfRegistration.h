#pragma once

#include <Bramlet/AppData/Data/Elements/ElementsFactory.h>
#include <Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h>

namespace Bramlet::AppData::Data::Elements {

// A static registration object: registers, for its category, a creator of T with the
// category's parser, unless the category has a creator already.
template<typename T> class ElementSelfRegistration
{
public:
    explicit ElementSelfRegistration(const Entries::EntryCategory &category)
    {
        ElementsFactory *factory = ElementsFactory::getInstance();
        if (factory->isProductRegistered(category))
            return;
        factory->registerProduct(category, [category](const ElementData &data) {
            return createElement(category, data);
        });
    }

    static std::shared_ptr<T> createElement(const Entries::EntryCategory &category,
                                            const ElementData &data)
    {
        const auto parser = Parsers::ElementParserFactory::getInstance()->getParser(category);
        return std::shared_ptr<T>(new T(data, parser), &Shared::Hierarchy::HierarchyNode::Release);
    }
};

} // namespace Bramlet::AppData::Data::Elements
