/*
 * Turns container data into a live configuration subtree and registers an object for it in the
 * repository. Loading goes from the checked document through a JSON backend, created under a new
 * id, to an attribute holding the container object; the id returned is what
 * removeSequenceContainer() takes to delete that attribute. Container builders are a separate
 * matter: they are kept by name here and are not loaded by this class on its own.
 */
#include "SequenceRepositoryManipulationProvider.h"

#include <Ambrisk/Sequences/SequenceContainerDocument.h>
#include <Ambrisk/Sequences/utils/SequenceContainerBuilderProvider.h>
#include <Ambrisk/Sequences/utils/SequenceContainerProvider.h>
#include <Ambrisk/Sequences/utils/SequenceRepositoryPaths.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <QUuid>

namespace Ambrisk::Sequences::utils {

SequenceRepositoryManipulationProvider::SequenceRepositoryManipulationProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

SequenceRepositoryManipulationProvider::~SequenceRepositoryManipulationProvider() = default;

QString SequenceRepositoryManipulationProvider::getId() const
{
    return QString();
}

Interfaces::SequenceContainerBuilderInterface::Ptr
SequenceRepositoryManipulationProvider::getSequenceContainerBuilder(const QString &name)
{
    // A missing name yields a null pointer, so the first request creates the builder and later
    // ones for the same name get that same builder with its contents.
    auto builder = m_builders.value(name);
    if (!builder) {
        builder = std::make_shared<SequenceContainerBuilderProvider>(name);
        m_builders.insert(builder->getName(), builder);
    }
    return builder;
}

QString SequenceRepositoryManipulationProvider::loadSequenceContainer(const QVariant &data)
{
    // Done before the repository is touched, so that refused data leaves no trace in the
    // configuration.
    const QJsonDocument document = PrepareSequenceContainerDocument(data);
    if (document.isNull())
        return QString();

    const auto repository = getRepository();
    const auto backends = repository ? repository->getBackendInterface() : nullptr;
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!backends || !manipulation)
        return QString();

    // A new id on each load lets the same data be loaded twice side by side. Its text has braces,
    // hyphens and hex digits but no ".", so it is a single element of a configuration path.
    const QString id = QUuid::createUuid().toString();
    const QString path = getAbsolutePath(id);
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(document.toJson());
    details.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
    // The backend must exist before the container is registered, since the container object reads
    // everything from the subtree at this path.
    if (!backends->createBackend(QStringLiteral("json"), path, details,
                                 Bramlet::Notification::PostCreate)) {
        MODULE_LOG().warning() << "SequenceRepositoryManipulationProvider::loadSequenceContainer() "
                               << "failed backend creation in path=" << path;
        return QString();
    }

    // Declared with the interface's pointer type because QVariant::fromValue() records the static
    // type: a pointer to the provider class would be stored as a different type, and readers
    // asking for the interface would not find it.
    const Interfaces::SequenceContainerInterfacePtr container =
        std::make_shared<SequenceContainerProvider>(createSubContainer(id));
    manipulation->createAttribute(getAbsolutePath(SequenceRepositoryInstanceElements(id)),
                                  QVariant::fromValue(container), Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);
    return id;
}

bool SequenceRepositoryManipulationProvider::removeSequenceContainer(const QString &id)
{
    const auto repository = getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    // Only the registered attribute is deleted; the backend created at the container's path is not
    // touched here.
    return manipulation->deleteAttribute(getAbsolutePath(SequenceRepositoryInstanceElements(id)),
                                         Bramlet::Notification::PostDelete);
}

} // namespace Ambrisk::Sequences::utils
