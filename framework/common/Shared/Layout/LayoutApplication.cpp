/*
 * Holds an application's names, icons, order and options, and collects its entries in a map. The
 * constructor leaves the map empty; entries arrive one by one through
 * addNewLayoutApplicationEntry, and the lookup of the default entry depends on which have been
 * added by then.
 */
#include "LayoutApplication.h"
#include <Shared/Layout/LayoutApplicationEntry_p.h>

namespace Shared::Layout {

LayoutApplication::LayoutApplication(const QString &identification,
                                     const QMap<QString, QString> &nameTranslations,
                                     const QIcon &icon, const QPixmap &logo, const int &order,
                                     const QString &defaultEntry, const QJsonObject &options)
    : m_identification(identification)
    , m_nameTranslations(nameTranslations)
    , m_icon(icon)
    , m_logo(logo)
    , m_order(order)
    , m_defaultEntry(defaultEntry)
    , m_options(options)
{}

LayoutApplication::LayoutApplication(const LayoutApplication &other) = default;

LayoutApplication &LayoutApplication::operator=(const LayoutApplication &other) = default;

LayoutApplication::~LayoutApplication() = default;

bool LayoutApplication::addNewLayoutApplicationEntry(
    const std::shared_ptr<const LayoutApplicationEntry> &entry)
{
    if (!entry)
        return false;
    // The key includes the tag, so log and log#a can stand side by side while a second log#a is
    // refused.
    const QString identification = entry->getIdentification();
    if (m_entries.contains(identification))
        return false;
    m_entries.insert(identification, entry);
    return true;
}

QList<std::shared_ptr<const LayoutApplicationEntry>>
LayoutApplication::getApplicationEntries() const
{
    return m_entries.values();
}

QString LayoutApplication::getApplicationNameTranslation(const QString &locale) const
{
    return FindLayoutTranslation(m_nameTranslations, locale, m_identification);
}

QString LayoutApplication::getDefaultApplicationEntryIdentifier() const
{
    // The default must name the full key: an entry log with the tag a is found as log#a, not as
    // log. This is checked on each call, since entries are added after construction.
    return m_entries.contains(m_defaultEntry) ? m_defaultEntry : QString();
}

QString LayoutApplication::getIdentification() const
{
    return m_identification;
}

QIcon LayoutApplication::getIcon() const
{
    return m_icon;
}

QPixmap LayoutApplication::getLogo() const
{
    return m_logo;
}

QJsonObject LayoutApplication::getOptions() const
{
    return m_options;
}

int LayoutApplication::getOrder() const
{
    return m_order;
}

} // namespace Shared::Layout
