/*
 * Makes elements through creators looked up by category in one mutex-guarded table. The static
 * registrations at the end cover the built-in categories, and createElement() copies the matching
 * creator out of the table and then calls it. Registration, queries and lookups take the same
 * mutex, so they may come from different threads.
 */
#include "ElementsFactory.h"

#include "Bramlet/AppData/Data/Elements/ElementSelfRegistration.h"

namespace Bramlet::AppData::Data::Elements {

ElementsFactory::ElementsFactory() = default;

ElementsFactory::~ElementsFactory() = default;

ElementsFactory *ElementsFactory::getInstance()
{
    return Shared::Singleton<ElementsFactory>::getInstance();
}

bool ElementsFactory::registerProduct(const Entries::EntryCategory &category,
                                      const ElementCreator &creator)
{
    QMutexLocker locker(&m_mutex);
    // The qualified call reaches the base table; an unqualified one would call this method again
    // and block on the mutex already held.
    return CreatorTable::registerProduct(category, creator);
}

bool ElementsFactory::isProductRegistered(const Entries::EntryCategory &category) const
{
    QMutexLocker locker(&m_mutex);
    return CreatorTable::isProductRegistered(category);
}

Element::Ptr ElementsFactory::createElement(const Entries::EntryCategory &category,
                                            const ElementData &data) const
{
    ElementCreator creator;
    {
        QMutexLocker locker(&m_mutex);
        // Copying the creator lets the lock end before the call, so a creator may itself use this
        // factory without deadlocking on the non-recursive mutex.
        creator = getRegisteredProducts().value(category);
    }
    return creator ? creator(data) : nullptr;
}

namespace {

// The elements of the built-in category types, registered when the library is loaded.
const ElementSelfRegistration<Element>
    elementsFactoryBinaryRegistration(Entries::EntryCategory(Binary, QString()));
const ElementSelfRegistration<Element>
    elementsFactoryCustomRegistration(Entries::EntryCategory(Custom, QString()));
const ElementSelfRegistration<Element>
    elementsFactoryFloatRegistration(Entries::EntryCategory(Float, QString()));
const ElementSelfRegistration<Element>
    elementsFactoryUnitRegistration(Entries::EntryCategory(Unit, QString()));
const ElementSelfRegistration<Element>
    elementsFactoryTextRegistration(Entries::EntryCategory(Text, QString()));

} // namespace

} // namespace Bramlet::AppData::Data::Elements
