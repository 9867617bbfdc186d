#include "AppendUniqueElementsToAttributeList.h"

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities {

bool AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                         const Bramlet::Notification::UpdatePoint &point)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    if (!appConfig) {
        MODULE_LOG().warning() << "Utilities::AppendUniqueElementsToAttributeList() could not get "
                                  "application repository";
        return false;
    }
    const QString separator = GetApplicationConfigListSeparator(QStringLiteral(";"));

    const std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesQueryInterface> query =
        appConfig->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    const QString current = attribute ? attribute->getValue<QString>(QString()) : QString();

    QStringList list = current.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (const QString &element : elements) {
        if (!list.contains(element, Qt::CaseSensitive))
            list.append(element);
    }
    return appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, list.join(separator), point) == Bramlet::Notification::UpdateSucceeded;
}

} // namespace Utilities
