/*
 * Reads an INI file through QSettings into one flat section, decodes its texts, then logs and
 * returns it.
 */
#include "CableInfoOverrideReader.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <QSettings>

namespace Analysis::Import {

LegacyReadResult readCableInfoOverrideFile(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    // QSettings reports no error for a file that does not exist, so that succeeds with an empty
    // section.
    if (settings.status() != QSettings::NoError)
        return {false, {}};
    LegacySection values;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
    Analysis::utils::decodeEncodedTexts(values, keys);
    LegacySections sections;
    sections.insert(QString(), values);
    LogLegacySections(sections);
    return {true, sections};
}

} // namespace Analysis::Import
