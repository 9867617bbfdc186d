/*
 * Declares read access to path elements by context type, so that code such as SuffixedGuiContexts
 * can build on a base without knowing its concrete kind.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/Type.h>

#include <QStringList>

#include <memory>

namespace Shared::GuiContexts {

// The configuration path elements of each context type.
class QUENBY_INTERFACE ReaderInterface
{
public:
    using Ptr = std::shared_ptr<ReaderInterface>;
    using ConstPtr = std::shared_ptr<const ReaderInterface>;

    virtual QStringList getGuiContextByType(const Type &type) const = 0;
    virtual bool isGuiContextSet(const Type &type) const = 0;
    virtual ~ReaderInterface() = default;
};

} // namespace Shared::GuiContexts
