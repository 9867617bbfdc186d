/*
 * Splits access to a context's containers in two: the manipulation interface loads, removes and
 * builds them, the query interface finds the registered ones. The identifier returned by a load is
 * the key for both lookup and removal.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryQueryInterface.h>

#include <QMetaType>

namespace Ambrisk::Sequences::Interfaces {

// The sequence containers of one measurement-logic context.
class AMBRISK_INTERFACE SequenceRepositoryInterface
{
public:
    using Ptr = std::shared_ptr<SequenceRepositoryInterface>;

    virtual SequenceRepositoryQueryInterface::Ptr getQueryInterface() = 0;
    virtual SequenceRepositoryManipulationInterface::Ptr getManipulationInterface() = 0;
    virtual ~SequenceRepositoryInterface() = default;
};

using SequenceRepositoryInterfacePtr = SequenceRepositoryInterface::Ptr;

} // namespace Ambrisk::Sequences::Interfaces

Q_DECLARE_METATYPE(Ambrisk::Sequences::Interfaces::SequenceRepositoryInterfacePtr)
