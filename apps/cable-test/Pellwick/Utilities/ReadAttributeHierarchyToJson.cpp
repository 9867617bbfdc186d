/*
 * Reads the attributes below a configuration path and rebuilds their hierarchy as nested JSON.
 * Each attribute's path is shortened if asked for, then split at its dots by InsertAtJsonPath(),
 * which adds the value to the shared result object.
 */
#include "Utilities/ReadAttributeHierarchyToJson.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QJsonObject>

namespace Utilities {
namespace {

void InsertAtJsonPath(QJsonObject &object, const QString &path, const QJsonValue &value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? path : path.left(dot);
    const QString rest = dot < 0 ? QString() : path.mid(dot + 1);
    if (rest.isEmpty()) {
        object.insert(head, value);
        return;
    }
    // QJsonObject hands out a copy, so the changed inner object has to be put back under its key.
    // For "b.from" the object at "b" is fetched, gets "from" and is stored again, which keeps its
    // earlier members. A plain value already at "b" reads as an empty object and is replaced.
    QJsonObject inner = object.value(head).toObject();
    InsertAtJsonPath(inner, rest, value);
    object.insert(head, inner);
}

} // namespace

QJsonDocument ReadAttributeHierarchyToJson(const QString &path, const bool &relative)
{
    const auto repository = GetAppConfigRepositoryInterface();
    if (!repository) {
        MODULE_LOG().warning()
            << "Utilities::ReadAttributeHierarchyToJson() could not get application repository";
        return QJsonDocument();
    }
    const QStringList base = repository->getPathElementsFromPath(path);
    const auto query = repository->getAttributesQueryInterface();
    QJsonObject object;
    for (const auto &attribute :
         query->queryAttributes(repository->getPathFromPathElements({path, QStringLiteral("*")}))) {
        const QString fullPath = attribute->getPath();
        QStringList elements = repository->getPathElementsFromPath(fullPath);
        if (relative) {
            // Each base element takes away at most one leading element, so a repeated name below
            // the path survives: base a, b and attribute a, b, b, from leave b, from.
            for (const QString &element : base) {
                if (elements.isEmpty())
                    break;
                if (elements.first() == element)
                    elements.removeFirst();
            }
        }
        const QString jsonPath = repository->getPathFromPathElements(elements);
        MODULE_LOG().debug() << "ReadAttributeHierarchyToJson() fullPath=" << fullPath
                             << " jsonPath=" << jsonPath;
        // Declared inside the loop so that no value carries over from the previous attribute; one
        // left unset becomes JSON null.
        QVariant value;
        query->readAttributeValue(fullPath, value, QMetaType::UnknownType);
        InsertAtJsonPath(object, jsonPath, QJsonValue::fromVariant(value));
    }
    return QJsonDocument(object);
}

} // namespace Utilities
