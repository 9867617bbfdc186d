#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceBuilderInterface.h>

#include <QJsonDocument>
#include <QList>

namespace Ambrisk::Sequences::Interfaces {

// A sequence container put together in code; its document loads like a container's JSON text.
class AMBRISK_INTERFACE SequenceContainerBuilderInterface
{
public:
    using Ptr = std::shared_ptr<SequenceContainerBuilderInterface>;

    // Every sequence, or only the one the filter names.
    virtual QJsonDocument createJsonObject(const QString &sequenceFilter) const = 0;
    // Replaces a sequence of the same name.
    virtual SequenceBuilderInterface::Ptr addSequence(const QString &name) = 0;
    virtual bool removeSequence(const QString &name) = 0;
    virtual QList<SequenceBuilderInterface::Ptr> getSequences() const = 0;
    virtual void setMetadata(const QVariantMap &metadata) = 0;
    virtual void setMetadataValue(const QString &key, const QVariant &value) = 0;
    virtual QVariantMap getMetadata() const = 0;
    // Invalid when absent.
    virtual QVariant getMetadata(const QString &key) const = 0;
    virtual QString getName() const = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString getId() const = 0;
    virtual void setStartingSequence(const QString &name) = 0;
    virtual QString getStartingSequence() const = 0;
    virtual ~SequenceContainerBuilderInterface() = default;
};

} // namespace Ambrisk::Sequences::Interfaces
