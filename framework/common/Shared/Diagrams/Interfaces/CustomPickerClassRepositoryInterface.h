/*
 * Gives a repository of creators function names specific to picker classes. Each call passes its
 * arguments straight to a function of the base template and returns that function's result, so the
 * class adds no state or checks of its own.
 */
#pragma once

#include <Shared/Diagrams/Interfaces/CreatorRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/CustomPickerClassInterface.h>
#include <Shared/Export.h>

#include <QMetaType>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// The custom-picker repository: hands the creator the name in lower case.
class QUENBY_INTERFACE CustomPickerClassRepositoryInterface
    : public CreatorRepositoryInterface<CustomPickerClassInterface>
{
public:
    bool registerCustomPickerClass(const QStringList &names, const Creator &creator)
    {
        return registerCreator(names, creator);
    }
    bool unregisterCustomPickerClass(const QString &name) { return unregisterCreator(name); }
    bool hasCustomPickerClass(const QString &name) { return isRegistered(name); }
    QStringList getCustomPickerClassNames() { return getRegisteredNames(); }
    ProductPtr createCustomPickerClass(const QString &name) { return createByName(name); }

protected:
    // Being protected, it stops owners from deleting through this type, so an owning shared
    // pointer has to be created from the concrete repository.
    ~CustomPickerClassRepositoryInterface() override = 0;
};

// A derived destructor calls this one even though it is pure, so linking needs the body.
inline CustomPickerClassRepositoryInterface::~CustomPickerClassRepositoryInterface()
{}

using CustomPickerClassRepositoryInterfacePtr =
    std::shared_ptr<CustomPickerClassRepositoryInterface>;
using CustomPickerClassRepositoryInterfaceConstPtr =
    std::shared_ptr<const CustomPickerClassRepositoryInterface>;

} // namespace Shared::Diagrams::Interfaces

Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterfacePtr)
