#include "AppendUniqueElementsToAttributeList.h"

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <functional>

namespace Utilities {

namespace {

bool AttributeListChange(const char *caller, const QString &path,
                         const std::function<void(QStringList &)> &change,
                         const Bramlet::Notification::UpdatePoint &point)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    if (!appConfig) {
        MODULE_LOG().warning() << caller << " could not get application repository";
        return false;
    }
    const QString separator = GetApplicationConfigListSeparator(QStringLiteral(";"));

    const std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesQueryInterface> query =
        appConfig->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    const QString current = attribute ? attribute->getValue<QString>(QString()) : QString();

    QStringList list = current.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    change(list);
    return appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, list.join(separator), point) == Bramlet::Notification::UpdateSucceeded;
}

} // namespace

bool AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                         const Bramlet::Notification::UpdatePoint &point)
{
    return AttributeListChange(
        "Utilities::AppendUniqueElementsToAttributeList()", path,
        [&elements](QStringList &list) {
            for (const QString &element : elements) {
                if (!list.contains(element, Qt::CaseSensitive))
                    list.append(element);
            }
        },
        point);
}

bool AppendElementsToAttributeList(const QString &path, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point)
{
    return AttributeListChange(
        "Utilities::AppendElementsToAttributeList()", path,
        [&elements](QStringList &list) { list.append(elements); }, point);
}

bool RemoveElementsFromAttributeList(const QString &path, const QStringList &elements,
                                     const Bramlet::Notification::UpdatePoint &point)
{
    return AttributeListChange(
        "Utilities::RemoveElementsFromAttributeList()", path,
        [&elements](QStringList &list) {
            for (const QString &element : elements)
                list.removeAll(element);
        },
        point);
}

} // namespace Utilities
