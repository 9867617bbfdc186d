#include "AttributeLists.h"

#include "Utilities/CoreLibrary.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <functional>

namespace Utilities {
namespace {

// The attribute's value as text and whether it could be read; a missing attribute cannot. A
// read needs only the const lookup, which also finds attributes below read-only links (the
// framework core's internal settings).
QString AttributeListsReadText(
    const std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesQueryInterface> &query,
    const QString &path, const QString &defaultValue, bool *ok)
{
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    if (!attribute) {
        *ok = false;
        return defaultValue;
    }
    return attribute->getValue<QString>(defaultValue, ok);
}

// Reads the list at the path, changes it and writes it back. A change that needs a list to work
// on (existing) refuses a missing or unreadable one.
bool AttributeListsChange(const char *caller, const QString &path,
                          const std::function<void(QStringList &)> &change,
                          const Bramlet::Notification::UpdatePoint &point, bool existing = false)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    if (!appConfig) {
        MODULE_LOG().warning() << caller << " could not get application repository";
        return false;
    }
    const QString separator = GetApplicationConfigListSeparator(QStringLiteral(";"));

    bool ok = false;
    const QString current =
        AttributeListsReadText(appConfig->getAttributesQueryInterface(), path, QString(), &ok);
    if (existing && !ok) {
        MODULE_LOG().warning() << caller << " could not get initial list, nothing to remove";
        return false;
    }

    QStringList list = current.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    change(list);
    return appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, list.join(separator), point) == Bramlet::Notification::UpdateSucceeded;
}

} // namespace

QString GetApplicationConfigListSeparator(const QString &defaultSeparator)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    if (!appConfig) {
        MODULE_LOG().warning() << "Utilities::GetApplicationConfigListSeparator() could not get "
                                  "application repository";
        return defaultSeparator;
    }
    const QString path = appConfig->getPathFromPathElements({QStringLiteral("internal"),
                                                             QStringLiteral("repository"),
                                                             QStringLiteral("list_separators")});
    bool ok = false;
    return AttributeListsReadText(appConfig->getAttributesQueryInterface(), path, defaultSeparator,
                                  &ok);
}

bool GetElementsFromAttributeList(const QString &attributePath, QStringList &elements)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    if (!appConfig) {
        MODULE_LOG().warning()
            << "Utilities::GetElementsFromAttributeList() could not get application repository";
        return false;
    }
    const QString separator = GetApplicationConfigListSeparator(QStringLiteral(";"));
    bool ok = false;
    const QString text = AttributeListsReadText(appConfig->getAttributesQueryInterface(),
                                                attributePath, QString(), &ok);
    elements = text.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    return ok;
}

bool AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                         const Bramlet::Notification::UpdatePoint &point)
{
    return AttributeListsChange(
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
    return AttributeListsChange(
        "Utilities::AppendElementsToAttributeList()", path,
        [&elements](QStringList &list) { list.append(elements); }, point);
}

bool RemoveElementsFromAttributeList(const QString &path, const QStringList &elements,
                                     const Bramlet::Notification::UpdatePoint &point)
{
    return AttributeListsChange(
        "Utilities::RemoveElementsFromAttributeList()", path,
        [&elements](QStringList &list) {
            for (const QString &element : elements)
                list.removeAll(element);
        },
        point, true);
}

} // namespace Utilities
