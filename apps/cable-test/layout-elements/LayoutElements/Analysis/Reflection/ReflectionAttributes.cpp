/*
 * Wraps the configuration repository for the reflection view. Each call fetches the repository
 * anew and yields false, an empty path or an empty list when there is none. ReflectionChildPath
 * builds the wildcard path with which ReflectionDirectChildren queries.
 */
#include "ReflectionAttributes.h"

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/FrameworkVisitor.h>

namespace LayoutElements::Analysis {

namespace {

std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> ReflectionAppConfig()
{
    return Utilities::FrameworkVisitor().getAppConfig();
}

} // namespace

bool ReflectionReadAttribute(const QString &path, QVariant &value, const int type)
{
    const auto appConfig = ReflectionAppConfig();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    // A missing repository and a missing attribute both arrive here as null and give false.
    return attribute && attribute->readValue(value, type);
}

QString ReflectionChildPath(const QString &path, const QString &name)
{
    // The name is appended as an element of its own and the repository joins the elements, so no
    // separator is assumed here.
    const auto appConfig = ReflectionAppConfig();
    return appConfig ? appConfig->getPathFromPathElements(appConfig->getPathElementsFromPath(path)
                                                          << name)
                     : QString();
}

QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
ReflectionDirectChildren(const QString &path)
{
    const auto appConfig = ReflectionAppConfig();
    if (!appConfig)
        return {};
    // For a path of 3 elements the children have 4; a grandchild with 5 is dropped by the
    // comparison below.
    const int depth = appConfig->getPathElementsFromPath(path).size() + 1;
    QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> children;
    for (const auto &attribute : appConfig->getAttributesQueryInterface()->queryAttributes(
             ReflectionChildPath(path, QStringLiteral("*"))))
        if (attribute && appConfig->getPathElementsFromPath(attribute->getPath()).size() == depth)
            children << attribute;
    return children;
}

} // namespace LayoutElements::Analysis
