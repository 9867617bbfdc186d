/*
 * Declares write access to the path elements of a type, kept apart from reading them.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/Type.h>

#include <QStringList>

namespace Shared::GuiContexts {

class QUENBY_INTERFACE WriterInterface
{
public:
    virtual void setGuiContextByType(const Type &type, const QStringList &elements) = 0;
    virtual ~WriterInterface() = default;
};

} // namespace Shared::GuiContexts
