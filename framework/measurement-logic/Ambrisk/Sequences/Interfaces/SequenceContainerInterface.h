/*
 * Ties a registered container to the read access on it: a holder asks for the query interface and
 * reads names, metadata and sequences through that.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerQueryInterface.h>

#include <QMetaType>

namespace Ambrisk::Sequences::Interfaces {

// A sequence container registered in a sequence repository.
class AMBRISK_INTERFACE SequenceContainerInterface
{
public:
    using Ptr = std::shared_ptr<SequenceContainerInterface>;

    virtual SequenceContainerQueryInterface::Ptr getQueryInterface() = 0;
    virtual SequenceContainerQueryInterface::Ptr getQueryInterface() const = 0;
    virtual ~SequenceContainerInterface() = default;
};

using SequenceContainerInterfacePtr = SequenceContainerInterface::Ptr;

} // namespace Ambrisk::Sequences::Interfaces

// A QVariant holding this shared pointer keeps the container alive.
Q_DECLARE_METATYPE(Ambrisk::Sequences::Interfaces::SequenceContainerInterfacePtr)
