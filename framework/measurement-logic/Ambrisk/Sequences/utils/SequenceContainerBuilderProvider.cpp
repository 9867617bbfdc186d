/*
 * Collects sequence builders under their names and writes them, with the container's name,
 * metadata and starting sequence, into one JSON document. addSequence() returns an empty builder
 * that the caller goes on filling; since the container shares it, createJsonObject() sees whatever
 * it holds at the time of that call.
 */
#include "SequenceContainerBuilderProvider.h"

#include <Ambrisk/Sequences/utils/SequenceBuilderProvider.h>

#include <QUuid>

namespace Ambrisk::Sequences::utils {

SequenceContainerBuilderProvider::SequenceContainerBuilderProvider(const QString &name)
    : m_name(name), m_id(QUuid::createUuid().toString())
{}

SequenceContainerBuilderProvider::~SequenceContainerBuilderProvider() = default;

// An empty filter takes all sequences, any other only those whose current name equals it. When
// none matches, "sequences" is an empty object. The other members, the starting sequence included,
// are written whatever the filter is.
QJsonDocument
SequenceContainerBuilderProvider::createJsonObject(const QString &sequenceFilter) const
{
    QJsonObject sequences;
    for (const auto &sequence : m_sequences) {
        if (sequenceFilter.isEmpty() || sequence->getName() == sequenceFilter)
            sequences.insert(sequence->getName(), sequence->createJsonObject());
    }
    return QJsonDocument(
        QJsonObject{{QStringLiteral("name"), m_name},
                    {QStringLiteral("metadata"), QJsonObject::fromVariantMap(m_metadata)},
                    {QStringLiteral("startingSequence"), m_startingSequence},
                    {QStringLiteral("sequences"), sequences}});
}

Interfaces::SequenceBuilderInterface::Ptr
SequenceContainerBuilderProvider::addSequence(const QString &name)
{
    const auto sequence = std::make_shared<SequenceBuilderProvider>(name);
    // A second sequence of the same name replaces the first in the container, unlike addStep(),
    // which refuses it; holders of the first keep a builder that is no longer written out.
    m_sequences.insert(name, sequence);
    return sequence;
}

bool SequenceContainerBuilderProvider::removeSequence(const QString &name)
{
    // Looks for the name given to addSequence(): renaming a sequence's builder does not change its
    // key here.
    return m_sequences.remove(name) > 0;
}

QList<Interfaces::SequenceBuilderInterface::Ptr>
SequenceContainerBuilderProvider::getSequences() const
{
    return m_sequences.values();
}

void SequenceContainerBuilderProvider::setMetadata(const QVariantMap &metadata)
{
    m_metadata = metadata;
}

void SequenceContainerBuilderProvider::setMetadataValue(const QString &key, const QVariant &value)
{
    m_metadata.insert(key, value);
}

QVariantMap SequenceContainerBuilderProvider::getMetadata() const
{
    return m_metadata;
}

QVariant SequenceContainerBuilderProvider::getMetadata(const QString &key) const
{
    return m_metadata.value(key);
}

QString SequenceContainerBuilderProvider::getName() const
{
    return m_name;
}

void SequenceContainerBuilderProvider::setName(const QString &name)
{
    m_name = name;
}

QString SequenceContainerBuilderProvider::getId() const
{
    return m_id;
}

void SequenceContainerBuilderProvider::setStartingSequence(const QString &name)
{
    m_startingSequence = name;
}

QString SequenceContainerBuilderProvider::getStartingSequence() const
{
    return m_startingSequence;
}

} // namespace Ambrisk::Sequences::utils
