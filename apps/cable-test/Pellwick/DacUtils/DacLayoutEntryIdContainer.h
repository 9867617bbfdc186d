#pragma once

#include <QString>
#include <QVariant>

namespace DacUtils {

// The entry part of a layout entry identifier: the name in upper case, "<NAME>_<number>" or the
// number alone; empty when both are empty.
QString CreateDacLayoutEntryName(const QString &entryName, const QString &number);
// "<prefix>#<entry part>", the prefix alone without entry part, empty without prefix.
QString CreateDacLayoutEntryId(const QString &prefix, const QString &entryName,
                               const QString &number);
// The mode tag and the layout id of a device's mode: the two builders above over (mode, suffix).
QString BuildModeTag(const QString &modeName, const QString &suffix);
QString BuildDeviceModeLayoutId(const QString &serial, const QString &modeName,
                                const QString &suffix);

// One parsed layout entry identifier "<prefix>[#<entry part>]". The prefix names the group of
// entries (a device identification). The name is kept as found; building upper-cases it, so
// parsing and rebuilding gives the canonical form.
class DacLayoutEntryIdContainer
{
public:
    explicit DacLayoutEntryIdContainer(const QString &layoutEntryId = QString());
    explicit DacLayoutEntryIdContainer(const QVariant &layoutEntryId);
    virtual ~DacLayoutEntryIdContainer();

    void setLayoutEntryId(const QString &layoutEntryId);
    QString getLayoutEntryId() const;
    QString getPrefix() const;
    QString getEntryName() const;
    QString getNumber() const;
    bool hasEntryPart() const;

private:
    QString m_prefix;
    QString m_entryName;
    QString m_number;
    bool m_hasEntryPart = false;
};

} // namespace DacUtils
