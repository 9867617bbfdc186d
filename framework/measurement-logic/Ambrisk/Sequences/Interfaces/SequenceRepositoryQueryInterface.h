/*
 * Looks registered containers up by identifier, not by name. A caller that lists the identifiers
 * first must still expect null, as a container can be removed in between.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerInterface.h>

namespace Ambrisk::Sequences::Interfaces {

// The registered sequence containers.
class AMBRISK_INTERFACE SequenceRepositoryQueryInterface
{
public:
    using Ptr = std::shared_ptr<SequenceRepositoryQueryInterface>;

    // Null when unknown.
    virtual SequenceContainerInterface::Ptr getSequenceContainerById(const QString &id) const = 0;
    virtual QStringList getSequenceContainerIds() const = 0;
    virtual ~SequenceRepositoryQueryInterface() = default;
};

} // namespace Ambrisk::Sequences::Interfaces
