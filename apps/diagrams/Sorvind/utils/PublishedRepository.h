#pragma once

#include "utils/SorvindKeys.h"

#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QVariant>

namespace utils {

// The repository published below <context type 0>.diagrams.<key>, read directly from its
// attribute; null when none is published.
template<typename RepositoryPtr>
RepositoryPtr GetPublishedRepository(Utilities::GuiContextVisitor &visitor, const QString &key)
{
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return nullptr;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(
        visitor.getAttributePath(Shared::GuiContexts::Type(0), Keys::Diagrams(), key));
    QVariant value;
    if (!attribute || !attribute->readValue(value, qMetaTypeId<RepositoryPtr>()))
        return nullptr;
    return value.value<RepositoryPtr>();
}

} // namespace utils
