#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>

namespace Ambrisk::Sequences::Interfaces {

// Read access to a loaded sequence container.
class AMBRISK_INTERFACE SequenceContainerQueryInterface
{
public:
    using Ptr = std::shared_ptr<SequenceContainerQueryInterface>;

    // A new object on every call; null when there is no such sequence. "*" and "?" in the
    // name act as wildcards.
    virtual SequenceInterface::Ptr getSequenceByName(const QString &name) const = 0;
    virtual QStringList getSequenceNames() const = 0;
    // Invalid when absent.
    virtual QVariant getMetadata(const QString &key) const = 0;
    virtual QString getName() const = 0;
    virtual QString getStartingSequence() const = 0;
    virtual ~SequenceContainerQueryInterface() = default;
};

} // namespace Ambrisk::Sequences::Interfaces
