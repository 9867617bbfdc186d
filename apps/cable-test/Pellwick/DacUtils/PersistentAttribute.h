#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/GuiContexts/Type.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace DacUtils {

// The name under <settings>/keys that marks the attribute at the path as a user setting: the
// lower-case hexadecimal SHA-512 of the path's UTF-8 text.
QString PersistentAttributeKey(const QString &path);

// Registers the attribute at the context's path of the type followed by the elements as a user
// setting, creating it with the default first when create is set and it is missing. True when
// the key could be created.
bool CreatePersistentAttribute(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::GuiContexts::Type &type, const bool &create,
                               const QVariant &defaultValue, const QStringList &elements);

template<typename... Elements>
bool CreatePersistentAttribute(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::GuiContexts::Type &type, const bool &create,
                               const QVariant &defaultValue, const Elements &...elements)
{
    return CreatePersistentAttribute(context, type, create, defaultValue,
                                     QStringList{QString(elements)...});
}

} // namespace DacUtils
