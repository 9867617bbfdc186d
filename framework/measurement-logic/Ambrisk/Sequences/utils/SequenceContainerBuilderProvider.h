/*
 * Declares the in-memory builder of a container, the counterpart of the sequence builder one level
 * up: it shares ownership of its sequence builders and joins their JSON objects into a document.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerBuilderInterface.h>

#include <QHash>

namespace Ambrisk::Sequences::utils {

// A sequence container built in memory.
class SequenceContainerBuilderProvider : public Interfaces::SequenceContainerBuilderInterface
{
public:
    explicit SequenceContainerBuilderProvider(const QString &name);
    ~SequenceContainerBuilderProvider() override;

    QJsonDocument createJsonObject(const QString &sequenceFilter) const override;
    Interfaces::SequenceBuilderInterface::Ptr addSequence(const QString &name) override;
    bool removeSequence(const QString &name) override;
    // In no particular order, as the sequences are held in a hash.
    QList<Interfaces::SequenceBuilderInterface::Ptr> getSequences() const override;
    void setMetadata(const QVariantMap &metadata) override;
    void setMetadataValue(const QString &key, const QVariant &value) override;
    QVariantMap getMetadata() const override;
    QVariant getMetadata(const QString &key) const override;
    QString getName() const override;
    void setName(const QString &name) override;
    QString getId() const override;
    void setStartingSequence(const QString &name) override;
    QString getStartingSequence() const override;

private:
    QString m_name;
    QString m_id;
    // Keyed by the name passed to addSequence(), whereas createJsonObject() asks each builder for
    // its current name.
    QHash<QString, Interfaces::SequenceBuilderInterface::Ptr> m_sequences;
    QVariantMap m_metadata;
    QString m_startingSequence;
};

} // namespace Ambrisk::Sequences::utils
