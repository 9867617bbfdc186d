/*
 * Holds what identifies one catalogue type and turns it into attribute paths. The values are set
 * once at construction and have no setters, so the type key behind an object's paths stays the
 * same for its life.
 */
#include "DataEntryConsumer.h"

#include "CatalogAttributes.h"

#include <Shared/GuiContexts/Type.h>

namespace Catalog {

DataEntryConsumer::DataEntryConsumer(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                     const QString &typeKey, const QString &classification,
                                     const QString &entryName,
                                     const QStringList &basicPropertyNames)
    : Utilities::GuiContextVisitor(reader)
    , m_typeKey(typeKey)
    , m_classification(classification)
    , m_entryName(entryName)
    , m_basicPropertyNames(basicPropertyNames)
{}

// Pure virtual in the header, yet defined here because each derived destructor calls it.
DataEntryConsumer::~DataEntryConsumer() = default;

QString DataEntryConsumer::getCatalogType() const
{
    return m_typeKey;
}

QString DataEntryConsumer::getClassification() const
{
    return m_classification;
}

QString DataEntryConsumer::getEntryName() const
{
    return m_entryName;
}

QStringList DataEntryConsumer::getBasicPropertyNames() const
{
    return m_basicPropertyNames;
}

QString DataEntryConsumer::catalogPath(const QString &key) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{Attributes::cCatalog, Attributes::cDac, key});
}

// Objects built with the same type key get the same path here, which is how a loader and an editor
// meet.
QString DataEntryConsumer::typePath(const QString &key) const
{
    return CatalogTypePath(getContext(), m_typeKey, key);
}

} // namespace Catalog
