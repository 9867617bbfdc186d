/*
 * Describes one page of an application and picks its texts and icons. Names, tag names and group
 * names go through FindLayoutTranslation, which LayoutApplication uses too, so a change to the
 * lookup order affects both. Missing texts and icons are replaced on reading, not in the
 * constructor, so the members keep what was passed in.
 */
#include "LayoutApplicationEntry.h"
#include <Shared/Layout/LayoutApplicationEntry_p.h>

#include <QLocale>

namespace Shared::Layout {

// Compares parsed locales, not key text, so a request for de_DE also finds the key de: QLocale
// gives a bare language its default country. A request for de_AT finds neither key and goes on to
// the default text.
QString FindLayoutTranslation(const QMap<QString, QString> &translations, const QString &locale,
                              const QString &fallback)
{
    const QLocale requested(locale);
    QString text;
    bool found = false;
    // Runs to the end without stopping at a match, so that with the keys de and de_DE the later
    // de_DE decides.
    for (auto it = translations.constBegin(); it != translations.constEnd(); ++it) {
        const QLocale candidate(it.key());
        if (candidate.language() == requested.language() &&
            candidate.country() == requested.country()) {
            text = it.value();
            found = true;
        }
    }
    // The flag, not the text, tells a match, so an empty translation is returned as it is.
    if (found)
        return text;
    const auto defaultText = translations.constFind(QStringLiteral("default"));
    return defaultText != translations.constEnd() ? defaultText.value() : fallback;
}

LayoutApplicationEntry::LayoutApplicationEntry(
    const QString &identifier, const QMap<QString, QString> &nameTranslations,
    const std::shared_ptr<const Layout> &layout, const QIcon &icon, const int &order,
    const QString &tag, const QMap<QString, QString> &tagNameTranslations, const QIcon &tagIcon,
    const bool &allowManualClose, const QString &group,
    const QMap<QString, QString> &groupNameTranslations, const QIcon &groupIcon,
    const bool &isSettingsEntry)
    : m_identifier(identifier)
    , m_nameTranslations(nameTranslations)
    , m_layout(layout)
    , m_icon(icon)
    , m_order(order)
    , m_tag(tag)
    , m_tagNameTranslations(tagNameTranslations)
    , m_tagIcon(tagIcon)
    , m_allowManualClose(allowManualClose)
    , m_group(group)
    , m_groupNameTranslations(groupNameTranslations)
    , m_groupIcon(groupIcon)
    , m_isSettingsEntry(isSettingsEntry)
{}

LayoutApplicationEntry::LayoutApplicationEntry(const LayoutApplicationEntry &other) = default;

LayoutApplicationEntry &
LayoutApplicationEntry::operator=(const LayoutApplicationEntry &other) = default;

LayoutApplicationEntry::~LayoutApplicationEntry() = default;

QString LayoutApplicationEntry::getIdentification(const bool &plain) const
{
    if (plain || m_tag.isEmpty())
        return m_identifier;
    // An identifier log with the tag a gives log#a. The three-argument arg replaces its markers in
    // one pass, so a %2 inside the identifier stays as it is.
    return QStringLiteral("%1%2%3").arg(m_identifier, QStringLiteral("#"), m_tag);
}

QString LayoutApplicationEntry::getNameTranslation(const QString &locale) const
{
    return FindLayoutTranslation(m_nameTranslations, locale, getIdentification());
}

QString LayoutApplicationEntry::getTagNameTranslation(const QString &locale) const
{
    return FindLayoutTranslation(m_tagNameTranslations, locale, m_tag);
}

QString LayoutApplicationEntry::getGroupNameTranslation(const QString &locale) const
{
    return FindLayoutTranslation(m_groupNameTranslations, locale, getIdentification());
}

QMap<QString, QString> LayoutApplicationEntry::getNameTranslations() const
{
    return m_nameTranslations;
}

QIcon LayoutApplicationEntry::getIcon() const
{
    return m_icon;
}

QIcon LayoutApplicationEntry::getTagIcon() const
{
    // The result is still null when the entry has no icon either.
    return m_tagIcon.isNull() ? m_icon : m_tagIcon;
}

QIcon LayoutApplicationEntry::getGroupIcon() const
{
    return m_groupIcon.isNull() ? m_icon : m_groupIcon;
}

QString LayoutApplicationEntry::getTag() const
{
    return m_tag;
}

QString LayoutApplicationEntry::getGroup() const
{
    return m_group;
}

int LayoutApplicationEntry::getOrder() const
{
    return m_order;
}

std::shared_ptr<const Layout> LayoutApplicationEntry::getLayout() const
{
    // Null if the constructor was given null; the conversion to JSON checks for that.
    return m_layout;
}

bool LayoutApplicationEntry::allowManualClose() const
{
    return m_allowManualClose;
}

bool LayoutApplicationEntry::isSettingsEntry() const
{
    return m_isSettingsEntry;
}

} // namespace Shared::Layout
