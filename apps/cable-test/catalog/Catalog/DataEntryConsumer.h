#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QString>
#include <QStringList>

namespace Catalog {

// The common part of every catalogue object bound to one catalogue type: the type key, the
// classification and name of the type's data entry, and the basic property names.
class DataEntryConsumer : public Utilities::GuiContextVisitor
{
public:
    DataEntryConsumer(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                      const QString &typeKey, const QString &classification,
                      const QString &entryName, const QStringList &basicPropertyNames);
    ~DataEntryConsumer() override = 0;

    QString getCatalogType() const;
    QString getClassification() const;
    QString getEntryName() const;
    QStringList getBasicPropertyNames() const;

    // The catalogue attribute <modules>/catalog/dac/<key>.
    QString catalogPath(const QString &key) const;
    // The type's attribute <modules>/catalog/dac/<type key>/<key>.
    QString typePath(const QString &key) const;

private:
    QString m_typeKey;
    QString m_classification;
    QString m_entryName;
    QStringList m_basicPropertyNames;
};

} // namespace Catalog

Q_DECLARE_INTERFACE(Catalog::DataEntryConsumer, "DataEntryConsumer")
