/*
 * Declares the read side of a loaded container, which holds no data besides its context; names,
 * metadata and sequences come from the configuration below it.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerQueryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences::utils {

// Reads a loaded container from its configuration node on every call.
class SequenceContainerQueryProvider : public Interfaces::SequenceContainerQueryInterface,
                                       public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceContainerQueryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceContainerQueryProvider() override;

    // Null when the container has no sequence of that name. The sequence carries its own context
    // and does not depend on this object staying alive.
    Interfaces::SequenceInterface::Ptr getSequenceByName(const QString &name) const override;
    QStringList getSequenceNames() const override;
    QVariant getMetadata(const QString &key) const override;
    QString getName() const override;
    QString getStartingSequence() const override;
};

} // namespace Ambrisk::Sequences::utils
