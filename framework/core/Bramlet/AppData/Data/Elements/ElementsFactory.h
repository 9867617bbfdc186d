#pragma once

#include <Bramlet/AppData/Data/Elements/Element.h>
#include <Bramlet/AppData/Data/Entries/EntryCategory.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QMutex>

#include <functional>

namespace Bramlet::AppData::Data::Elements {

using ElementCreator = std::function<Element::Ptr(const ElementData &)>;

// The process-wide table from which elements are made, one creator per category. A creator is
// only ever added for a category that has none.
class ElementsFactory
    : public Shared::Singleton<ElementsFactory>,
      public Shared::Factory<ElementsFactory, Entries::EntryCategory, Element::Ptr, ElementCreator>
{
    using CreatorTable =
        Shared::Factory<ElementsFactory, Entries::EntryCategory, Element::Ptr, ElementCreator>;

public:
    // Defined in the library, so that every user reaches the library's one instance.
    static ElementsFactory *getInstance();

    bool registerProduct(const Entries::EntryCategory &category, const ElementCreator &creator);
    bool isProductRegistered(const Entries::EntryCategory &category) const;

    // A new element of the category, or empty when the category has no creator. The creator
    // runs without the factory's mutex.
    Element::Ptr createElement(const Entries::EntryCategory &category,
                               const ElementData &data) const;

protected:
    ElementsFactory();
    ~ElementsFactory() override;

private:
    mutable QMutex m_mutex;
};

} // namespace Bramlet::AppData::Data::Elements
