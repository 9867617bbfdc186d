/*
 * Looks up the parts of a loaded container by joining member names such as "sequences" or
 * "startingSequence" to its context path and reading the attributes found there. Nothing is kept
 * between calls, so each answer reflects the configuration at that moment.
 */
#include "SequenceContainerQueryProvider.h"

#include <Ambrisk/Sequences/Sequence.h>
#include <Ambrisk/utils/AttributeReading.h>

#include <Shared/Logging/Log.h>

namespace Ambrisk::Sequences::utils {

SequenceContainerQueryProvider::SequenceContainerQueryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

SequenceContainerQueryProvider::~SequenceContainerQueryProvider() = default;

Interfaces::SequenceInterface::Ptr
SequenceContainerQueryProvider::getSequenceByName(const QString &name) const
{
    // Finding nothing is an ordinary outcome and gives null without a log entry.
    const auto found = Ambrisk::utils::QueryAttributes(
        *this, getAbsolutePath({QStringLiteral("sequences"), name}));
    if (found.isEmpty())
        return nullptr;
    const QString path = found.first()->getPath();
    // createSubContainer() takes a path relative to this context, while the attribute reports its
    // full one: for a sequence "main" the part from "sequences" on is what is needed. An empty
    // result means that the path does not lie below this context.
    const QString relativePath = getRelativePathInContext(path);
    if (relativePath.isEmpty()) {
        MODULE_LOG().warning() << "SequenceRepositoryQueryProvider::getSequenceByName() Found path="
                               << path << " is not a valid subpath in sequence repository.";
        return nullptr;
    }
    // Each call makes a new Sequence object, so two lookups of one name give different pointers to
    // the same data.
    return std::make_shared<Sequence>(createSubContainer(relativePath));
}

QStringList SequenceContainerQueryProvider::getSequenceNames() const
{
    return Ambrisk::utils::ReadChildNames(*this, getAbsolutePath(QStringLiteral("sequences")));
}

QVariant SequenceContainerQueryProvider::getMetadata(const QString &key) const
{
    return Ambrisk::utils::ReadMetadataValue(*this, key);
}

QString SequenceContainerQueryProvider::getName() const
{
    return Ambrisk::utils::ReadAttributeValue(*this, getAbsolutePath(QStringLiteral("name")),
                                              QMetaType::QString)
        .toString();
}

QString SequenceContainerQueryProvider::getStartingSequence() const
{
    return Ambrisk::utils::ReadAttributeValue(
               *this, getAbsolutePath(QStringLiteral("startingSequence")), QMetaType::QString)
        .toString();
}

} // namespace Ambrisk::Sequences::utils
