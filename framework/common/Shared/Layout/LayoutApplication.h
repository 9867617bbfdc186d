#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutApplicationEntry.h>

#include <QIcon>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <memory>

namespace Shared::Layout {

// An application of the navigation whose pages are layout entries, keyed by entry
// identification.
class QUENBY_EXPORT LayoutApplication
{
public:
    LayoutApplication(const QString &identification, const QMap<QString, QString> &nameTranslations,
                      const QIcon &icon, const QPixmap &logo, const int &order,
                      const QString &defaultEntry, const QJsonObject &options);
    // The copy shares the entries.
    LayoutApplication(const LayoutApplication &other);
    LayoutApplication &operator=(const LayoutApplication &other);
    virtual ~LayoutApplication();

    // Refuses a null entry and one whose identification is present already (which stays).
    bool addNewLayoutApplicationEntry(const std::shared_ptr<const LayoutApplicationEntry> &entry);
    // In ascending order of identification.
    QList<std::shared_ptr<const LayoutApplicationEntry>> getApplicationEntries() const;
    // As an entry's name, with the application's identification as the last resort.
    QString getApplicationNameTranslation(const QString &locale) const;
    // Empty unless an entry with the default identification exists.
    QString getDefaultApplicationEntryIdentifier() const;
    QString getIdentification() const;
    QIcon getIcon() const;
    QPixmap getLogo() const;
    QJsonObject getOptions() const;
    int getOrder() const;

private:
    QString m_identification;
    QMap<QString, QString> m_nameTranslations;
    QIcon m_icon;
    QPixmap m_logo;
    int m_order;
    QString m_defaultEntry;
    QMap<QString, std::shared_ptr<const LayoutApplicationEntry>> m_entries;
    QJsonObject m_options;
};

using LayoutApplicationPtr = std::shared_ptr<LayoutApplication>;
using LayoutApplicationConstPtr = std::shared_ptr<const LayoutApplication>;

} // namespace Shared::Layout
