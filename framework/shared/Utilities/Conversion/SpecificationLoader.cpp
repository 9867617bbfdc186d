/*
 * Finds unit specifications in JSON files and hands them out by name, with one loader shared per
 * context through an attribute of the application repository. A scan records only which file
 * defines which name; the specification itself is parsed when loadSpecification asks for it.
 * LoadSpecificationsFromDirectories scans through the shared loader and then mirrors its registry
 * into attributes. Scans must come before the requests that rely on them, because an unregistered
 * name yields a default specification. The instance methods that touch the registry or the format
 * function hold the loader's own lock.
 */
#include "SpecificationLoader.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>
#include <Utilities/AttributeLists.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace Utilities::Conversion {

namespace {

// The loader's attributes live below the context's paths of the unnamed context type.
const auto SpecificationLoaderContextType = static_cast<Shared::GuiContexts::Type>(0);
const char *const SpecificationLoaderConversions = "conversions";

QJsonObject SpecificationLoaderReadFile(const QFileInfo &file)
{
    // A document whose root is not an object yields an empty object, so such a file contributes no
    // names.
    return Shared::ConvertVariantToJsonDocument(QVariant::fromValue(file)).object();
}

// Appends the elements that the list held as text at the path does not have yet. A write does
// not create a missing attribute, so the first scan creates the list instead of losing it. Each
// change is waited for: the next scan reads the list again, and two changes in flight on the
// repository's pool could land in either order.
void SpecificationLoaderAppendUnique(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &path, const QStringList &elements)
{
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    const auto query = appConfig->getAttributesQueryInterface();
    // Without a query interface the attribute counts as missing, and the create branch below is
    // taken.
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    const QString current = attribute ? attribute->getValue<QString>(QString()) : QString();
    QStringList list = current.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (const QString &element : elements) {
        // Each accepted element joins the list at once, so repeats among the new elements are
        // dropped too: "a;b" plus b, c, c gives "a;b;c" when the separator is ";".
        if (!list.contains(element, Qt::CaseSensitive))
            list << element;
    }
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    if (!manipulation)
        return;
    if (attribute) {
        manipulation->writeAttributeValue(path, list.join(separator),
                                          Bramlet::Notification::PostUpdate);
    } else {
        manipulation->createAttribute(path, list.join(separator), Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    }
}

} // namespace

// The mutex has to be recursive: loadSpecification holds the lock while it calls hasSpecification
// and loadSpecificationFromPath, which lock again. Locking goes through shared_from_this, so a
// loader must be owned by a shared_ptr before these methods are called.
SpecificationLoader::SpecificationLoader(const ContextPtr &context)
    : Shared::Synchronization::SharedLockable<SpecificationLoader>(nullptr, QMutex::Recursive)
    , Utilities::GuiContextVisitor(context)
{}

SpecificationLoader::~SpecificationLoader() = default;

// Returns the loader stored in the context's attribute, or creates and stores one. The result is
// never null.
std::shared_ptr<SpecificationLoader>
SpecificationLoader::GetPublishedSpecificationLoader(const ContextPtr &context)
{
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig) {
        MODULE_LOG().warning() << "SpecificationLoader::GetPublishedSpecificationLoader() could "
                                  "not get application repository";
        // This loader is not published. Each call without a repository gets a new one with an
        // empty registry, so names registered in one are unknown to the next.
        return SpecificationLoaderPtr(new SpecificationLoader(context));
    }
    const QString path = visitor.getAttributePath(SpecificationLoaderContextType,
                                                  SpecificationLoaderConversions, "loader");
    const auto query = appConfig->getAttributesQueryInterface();
    if (const auto attribute = query ? query->getAttribute(path) : nullptr) {
        bool ok = false;
        const auto published = attribute->getValue<SpecificationLoaderPtr>({}, &ok);
        // An attribute that holds another type or a null pointer is treated like a missing one.
        if (ok && published)
            return published;
    }
    const SpecificationLoaderPtr loader(new SpecificationLoader(context));
    // Waits until the attribute holds the loader: a create returns at its first point, before
    // the attribute exists, and the next call would make a second loader for the context.
    if (const auto manipulation = appConfig->getAttributesManipulationInterface()) {
        manipulation->createAttribute(path, QVariant::fromValue(loader),
                                      Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    }
    return loader;
}

void SpecificationLoader::LoadSpecificationsFromDirectories(const ContextPtr &context,
                                                            const QStringList &directories)
{
    const auto loader = GetPublishedSpecificationLoader(context);
    loader->loadSpecificationsFromDirectories(directories);
    // A copy taken after the scan. It also holds the names from earlier scans, which is why the
    // list is extended only by what it lacks.
    const QList<QPair<QString, QString>> registry = loader->getRegistry();
    const auto appConfig = loader->getAppConfig();
    // Without a repository there is nowhere to mirror the names, and the scanned loader is
    // released on return.
    if (!appConfig)
        return;

    QStringList names;
    for (const auto &entry : registry)
        names << entry.first;
    SpecificationLoaderAppendUnique(appConfig,
                                    loader->getAttributePath(SpecificationLoaderContextType,
                                                             SpecificationLoaderConversions,
                                                             "specifications"),
                                    names);

    const auto manipulation = appConfig->getAttributesManipulationInterface();
    if (!manipulation)
        return;
    // Each name gets its own attribute below "specifications", with the path of the defining file
    // as its value.
    for (const auto &entry : registry) {
        manipulation->createAttribute(loader->getAttributePath(SpecificationLoaderContextType,
                                                               SpecificationLoaderConversions,
                                                               "specifications", entry.first),
                                      entry.second, Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
    }
}

void SpecificationLoader::loadSpecificationsFromDirectories(const QStringList &directories)
{
    // Held for the whole scan, so other threads see the registry either before or after it.
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    for (const QString &directory : directories) {
        // Takes every readable file whatever its suffix, but does not descend into subdirectories.
        // Sorting by name makes it predictable which file wins a name.
        const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files | QDir::Readable,
                                                                  QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &file : files) {
            const QStringList names = SpecificationLoaderReadFile(file).keys();
            for (const QString &name : names) {
                // The first definition wins, in the order of the directories and then of the file
                // names. If a.json and b.json both define "voltage", the entry points to a.json,
                // and a repeated scan adds nothing.
                if (!hasSpecification(name))
                    m_registry.append({name, file.absoluteFilePath()});
            }
        }
    }
}

SpecificationLoader::Specification SpecificationLoader::loadSpecification(const QString &name) const
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    // An unknown name is no error: the caller gets a specification that carries just the name.
    if (!hasSpecification(name))
        return Specification(name);
    return loadSpecificationFromPath(name, getSpecificationPath(name));
}

SpecificationLoader::Specification
SpecificationLoader::loadSpecificationFromPath(const QString &name, const QString &path) const
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    const QJsonObject object = m_documents.load(QFileInfo(path)).object();
    // Checked again because the file may have changed since the scan, and because callers can pass
    // a path that was never registered.
    if (!object.contains(name))
        return Specification(name);
    return Specification::ParseSpecificationFromJson(name, object.value(name).toObject(),
                                                     m_formatDouble);
}

bool SpecificationLoader::hasSpecification(const QString &name) const
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    for (const auto &entry : m_registry) {
        // Names are compared exactly, including case.
        if (entry.first == name)
            return true;
    }
    return false;
}

QString SpecificationLoader::getSpecificationPath(const QString &name) const
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    for (const auto &entry : m_registry) {
        if (entry.first == name)
            return entry.second;
    }
    // An empty path means that the name is not registered.
    return QString();
}

void SpecificationLoader::setFormatDoubleMethod(const FormatFunction &method)
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    // The function is handed over when a specification is parsed, so set it before loading those
    // that should use it.
    m_formatDouble = method;
}

QList<QPair<QString, QString>> SpecificationLoader::getRegistry() const
{
    const Shared::Synchronization::ScopedLock lock(shared_from_this());
    // Returned by value, so the caller can walk through it without holding the lock.
    return m_registry;
}

QString SpecificationLoader::getId() const
{
    return QStringLiteral("SpecificationLoader");
}

} // namespace Utilities::Conversion
