/*
 * Resolves the name to a path below the settings context and reads that attribute as a list.
 */
#include "GetSettingsListElements.h"

#include <Utilities/AttributeLists.h>
#include <Utilities/GuiContextVisitor.h>

QStringList GetSettingsListElements(Utilities::GuiContextVisitor &visitor, const QString &name)
{
    QStringList elements;
    // On failure, whatever the reader left in elements is dropped.
    if (!Utilities::GetElementsFromAttributeList(
            visitor.getAttributePath(Shared::GuiContexts::Settings, name), elements))
        return QStringList();
    return elements;
}
