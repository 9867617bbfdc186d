#pragma once

#include "utils/SorvindKeys.h"

#include <Shared/Factory.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/GuiContextVisitor.h>

namespace utils {

// The creators of a registry by lower-case name; Tag makes each registry's factory a type of its
// own.
template<typename Tag, typename Interface>
class CreatorFactory : public Shared::Factory<Tag, QString, typename Interface::ProductPtr,
                                              typename Interface::Creator>
{
public:
    // Empty when the name is not registered.
    typename Interface::Creator creatorOf(const QString &key) const
    {
        return this->getRegisteredProducts().value(key);
    }
};

// A published registry of creators by name (data providers, tool providers, custom pickers):
// names are kept in lower case, the first creator of a name stays, and the names as given are
// mirrored in the list attribute <context type 0>.diagrams.<key>.elements, written at the
// post-update point so that the next registration reads the stored list. No lock: it is filled
// while the module loads and later used from the GUI thread.
template<typename Interface, typename Factory>
class CreatorRepository : public Utilities::GuiContextVisitor, public Interface
{
public:
    using ProductPtr = typename Interface::ProductPtr;
    using Creator = typename Interface::Creator;

    // lowerCaseNames: the creator gets the requested name in lower case, else as requested.
    CreatorRepository(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &key, bool lowerCaseNames)
        : GuiContextVisitor(context), m_key(key), m_lowerCaseNames(lowerCaseNames)
    {}

    bool registerCreator(const QStringList &names, const Creator &creator) override
    {
        bool allNew = true;
        for (const QString &name : names) {
            if (!m_factory.registerProduct(name.toLower(), creator))
                allNew = false;
        }
        Utilities::AppendUniqueElementsToAttributeList(elementsPath(), names,
                                                       Bramlet::Notification::PostUpdate);
        return allNew;
    }

    bool unregisterCreator(const QString &name) override
    {
        if (!m_factory.unregisterProduct(name.toLower()))
            return false;
        Utilities::RemoveElementsFromAttributeList(elementsPath(), {name},
                                                   Bramlet::Notification::PostUpdate);
        return true;
    }

    bool isRegistered(const QString &name) const override
    {
        return m_factory.isProductRegistered(name.toLower());
    }

    QStringList getRegisteredNames() const override
    {
        return m_factory.getRegisteredProductIdentifier();
    }

    ProductPtr createByName(const QString &name) override
    {
        const Creator creator = m_factory.creatorOf(name.toLower());
        if (!creator)
            return nullptr;
        return creator(m_lowerCaseNames ? name.toLower() : name);
    }

private:
    QString elementsPath() const
    {
        return getAttributePath(Shared::GuiContexts::Type(0),
                                QStringList{Keys::Diagrams(), m_key, Keys::Elements()});
    }

    QString m_key;
    bool m_lowerCaseNames;
    Factory m_factory;
};

} // namespace utils
