/*
 * Records where diagram specifications come from and converts them on request. The three load
 * methods end in loadSource, which converts a source once to learn its ids and stores that source,
 * a file or raw data, as an attribute under each new id. getSpecification later reads the
 * attribute back, parses the source and converts just the member with the requested id. The
 * application configuration holds the records, so without it nothing is loaded, available or
 * listed.
 */
#include "DiagramSpecificationLoader.h"

#include "Converter/DiagramConverter.h"
#include "utils/AttributeListAppend.h"
#include "utils/SorvindKeys.h"

#include <Shared/Helpers/Helpers.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDir>
#include <QJsonObject>

DiagramSpecificationLoader::DiagramSpecificationLoader(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : GuiContextVisitor(context)
{}

DiagramSpecificationLoader::~DiagramSpecificationLoader() = default;

QString DiagramSpecificationLoader::specificationPath(const QString &specificationId) const
{
    return getAttributePath(
        Shared::GuiContexts::Type(0),
        QStringList{utils::Keys::Diagrams(), utils::Keys::Specifications(), specificationId});
}

bool DiagramSpecificationLoader::isSpecificationAvailable(const QString &specificationId)
{
    const auto appConfig = getAppConfig();
    // An empty id names no specification, so it is refused before a path is built from it.
    if (specificationId.isEmpty() || !appConfig)
        return false;
    // Looks for the record only; whether the source can still be read shows in getSpecification.
    return appConfig->getAttributesQueryInterface()->getAttribute(
               specificationPath(specificationId)) != nullptr;
}

std::shared_ptr<const Shared::Diagrams::Specification::DiagramSpecification>
DiagramSpecificationLoader::getSpecification(const QString &specificationId,
                                             const QMap<QString, QString> &variables)
{
    // Also covers a missing application configuration, which is why the next call uses it
    // unchecked.
    if (!isSpecificationAvailable(specificationId))
        return nullptr;
    QVariant source;
    getAppConfig()->getAttributesQueryInterface()->readAttributeValue(
        specificationPath(specificationId), source, 0);
    const QJsonObject document = m_documents.convert(source).object();
    // One source may define several diagrams, each a member named by its id. A file edited since
    // it was recorded may lack the member, and then the result is null although the id still
    // counts as available.
    const auto member = document.constFind(specificationId);
    if (member == document.constEnd())
        return nullptr;
    return Converter::DiagramConverter::convertDiagram(specificationId, member.value().toObject(),
                                                       variables);
}

QStringList
DiagramSpecificationLoader::loadSpecificationsFromDirectories(const QStringList &directories,
                                                              const QString &extension)
{
    // The extension comes without its dot: "json" gives the filter "*.json", and an empty one
    // gives "*.diagram".
    const QStringList filter{
        QStringLiteral("*.%1").arg(extension.isEmpty() ? QStringLiteral("diagram") : extension)};
    const auto files = [&filter](const QDir &directory) {
        QFileInfoList found;
        for (const QString &name :
             directory.entryList(filter, QDir::Files | QDir::Readable, QDir::NoSort))
            found << QFileInfo(directory.absoluteFilePath(name));
        return found;
    };
    // The order of collection matters: when two files define the same id, the one loaded first
    // keeps it. A directory's own files come before those of its subdirectories.
    QFileInfoList collected;
    for (const QString &path : directories) {
        const QDir directory(path);
        if (!directory.exists())
            continue;
        collected << files(directory);
        // Goes one level down and no further; files in deeper folders are not found.
        for (const QString &name :
             directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
            const QDir subdirectory(directory.absoluteFilePath(name));
            if (subdirectory.isReadable())
                collected << files(subdirectory);
        }
    }
    QStringList ids;
    for (const QFileInfo &file : qAsConst(collected))
        ids << loadSpecificationsFromFile(file);
    return ids;
}

QStringList DiagramSpecificationLoader::loadSpecificationsFromFile(const QFileInfo &file)
{
    return loadSource(QVariant::fromValue(file));
}

QStringList DiagramSpecificationLoader::loadSpecificationsFromData(const QByteArray &data)
{
    return loadSource(QVariant(data));
}

QStringList DiagramSpecificationLoader::loadSource(const QVariant &source)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return {};
    QStringList loaded;
    // The conversions serve only to list the ids and are then dropped.
    for (const auto &specification : Converter::DiagramConverter::convertDiagrams(source)) {
        const QString id = specification->getIdentification();
        // Each id is recorded before the next is checked, so this also skips an id that occurs
        // twice in one source. Skipped ids are missing from the returned list, which names new
        // records only.
        if (isSpecificationAvailable(id))
            continue;
        // Stores the entire source under each id: a file with diagrams a and b is recorded twice,
        // once for each.
        appConfig->getAttributesManipulationInterface()->createAttribute(
            specificationPath(id), source, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
        loaded << id;
    }
    // Besides the single records, the folder attribute itself keeps a list of ids, extended here
    // by the new ones after their records exist.
    utils::AppendElementsToAttributeList(
        getAttributePath(Shared::GuiContexts::Type(0),
                         QStringList{utils::Keys::Diagrams(), utils::Keys::Specifications()}),
        loaded, Bramlet::Notification::PostUpdate);
    return loaded;
}

QStringList DiagramSpecificationLoader::getRecordedIds()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return {};
    // Only the direct children of the folder, whatever the wildcard makes of other paths.
    QStringList ids;
    for (const auto &attribute : appConfig->getAttributesQueryInterface()->queryAttributes(
             specificationPath(QStringLiteral("*")))) {
        if (!attribute)
            continue;
        const QString id = attribute->getName();
        // An attribute named b at specifications.a.b fails this test, because the path built from
        // its name is specifications.b.
        if (attribute->getPath() == specificationPath(id))
            ids << id;
    }
    return ids;
}
