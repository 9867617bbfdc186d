#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerBuilderInterface.h>

#include <QFileInfo>
#include <QPair>

namespace Ambrisk::Sequences::Interfaces {

// Container data with its placeholders: the JSON text or file, and placeholder -> value.
using SequenceContainerTemplate = QPair<QVariant, QVariantMap>;

// Loads, removes and builds sequence containers.
class AMBRISK_INTERFACE SequenceRepositoryManipulationInterface
{
public:
    using Ptr = std::shared_ptr<SequenceRepositoryManipulationInterface>;

    // The same builder for the same name.
    virtual SequenceContainerBuilderInterface::Ptr
    getSequenceContainerBuilder(const QString &name) = 0;
    // The data is JSON text, a QFileInfo, or a SequenceContainerTemplate of either; the new
    // container's identifier, empty on failure.
    virtual QString loadSequenceContainer(const QVariant &data) = 0;
    virtual bool removeSequenceContainer(const QString &id) = 0;
    virtual ~SequenceRepositoryManipulationInterface() = default;
};

} // namespace Ambrisk::Sequences::Interfaces
