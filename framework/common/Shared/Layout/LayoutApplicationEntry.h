#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/Layout.h>

#include <QIcon>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Shared::Layout {

// One page of a layout application with its names, icon, order, optional tag and group, and
// flags. Its identification is the identifier, followed by "#" and the tag when it has one.
class QUENBY_EXPORT LayoutApplicationEntry
{
public:
    LayoutApplicationEntry(const QString &identifier,
                           const QMap<QString, QString> &nameTranslations,
                           const std::shared_ptr<const Layout> &layout, const QIcon &icon,
                           const int &order, const QString &tag,
                           const QMap<QString, QString> &tagNameTranslations, const QIcon &tagIcon,
                           const bool &allowManualClose, const QString &group,
                           const QMap<QString, QString> &groupNameTranslations,
                           const QIcon &groupIcon, const bool &isSettingsEntry);
    LayoutApplicationEntry(const LayoutApplicationEntry &other);
    LayoutApplicationEntry &operator=(const LayoutApplicationEntry &other);
    virtual ~LayoutApplicationEntry();

    // With plain set, the identifier alone.
    QString getIdentification(const bool &plain = false) const;

    // The text of the locale with the same language and country (the last such key wins), else
    // the "default" text, else the identification (the tag for tag names).
    QString getNameTranslation(const QString &locale) const;
    QString getTagNameTranslation(const QString &locale) const;
    QString getGroupNameTranslation(const QString &locale) const;
    QMap<QString, QString> getNameTranslations() const;

    QIcon getIcon() const;
    // The entry's icon stands in for a null tag or group icon.
    QIcon getTagIcon() const;
    QIcon getGroupIcon() const;
    QString getTag() const;
    QString getGroup() const;
    int getOrder() const;
    std::shared_ptr<const Layout> getLayout() const;
    bool allowManualClose() const;
    bool isSettingsEntry() const;

private:
    QString m_identifier;
    QMap<QString, QString> m_nameTranslations;
    std::shared_ptr<const Layout> m_layout;
    QIcon m_icon;
    int m_order;
    QString m_tag;
    QMap<QString, QString> m_tagNameTranslations;
    QIcon m_tagIcon;
    bool m_allowManualClose;
    QString m_group;
    QMap<QString, QString> m_groupNameTranslations;
    QIcon m_groupIcon;
    bool m_isSettingsEntry;
};

using LayoutApplicationEntryConstPtr = std::shared_ptr<const LayoutApplicationEntry>;

} // namespace Shared::Layout

Q_DECLARE_METATYPE(Shared::Layout::LayoutApplicationEntryConstPtr)
