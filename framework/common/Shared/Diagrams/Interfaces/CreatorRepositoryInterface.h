#pragma once

#include <Shared/Export.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Diagrams::Interfaces {

// The one shape of the repositories of creators by name (data providers, tool providers,
// custom pickers). Names compare without regard to case; the first creator of a name stays.
// The tool-provider and custom-picker repositories also name these slots after their product.
template<typename Product> class QUENBY_INTERFACE CreatorRepositoryInterface
{
public:
    using ProductPtr = std::shared_ptr<Product>;
    using Creator = std::function<ProductPtr(const QString &)>;

    CreatorRepositoryInterface() {}
    CreatorRepositoryInterface(const CreatorRepositoryInterface &) {}
    CreatorRepositoryInterface &operator=(const CreatorRepositoryInterface &) { return *this; }

    // Registers the creator under every name; true only if every name was new.
    virtual bool registerCreator(const QStringList &names, const Creator &creator) = 0;
    // True when the name was registered.
    virtual bool unregisterCreator(const QString &name) = 0;
    virtual bool isRegistered(const QString &name) const = 0;
    // In lower case.
    virtual QStringList getRegisteredNames() const = 0;
    // Empty for a name that is not registered.
    virtual ProductPtr createByName(const QString &name) = 0;

protected:
    virtual ~CreatorRepositoryInterface() = 0;
};

template<typename Product> inline CreatorRepositoryInterface<Product>::~CreatorRepositoryInterface()
{}

} // namespace Shared::Diagrams::Interfaces
