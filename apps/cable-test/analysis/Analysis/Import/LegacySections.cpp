/*
 * Turns the shared INI parser's result into nested sorted maps, so reading and logging the same
 * file follows the same order each time.
 */
#include "LegacySections.h"

#include <Shared/Logging/Log.h>

#include <QRegExp>

namespace Analysis::Import {

QRegExp LegacyIniSeparator()
{
    return QRegExp(QStringLiteral("="), Qt::CaseSensitive);
}

LegacySections ToLegacySections(const Shared::IniSections &sections)
{
    LegacySections ordered;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        // The reference creates the section even when it has no keys, so an empty section is kept.
        LegacySection &keys = ordered[section.key()];
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
            keys.insert(key.key(), key.value());
    }
    return ordered;
}

void LogLegacySections(const LegacySections &sections)
{
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        MODULE_LOG().debug() << "[" + section.key() + "]";
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
            MODULE_LOG().debug() << key.key() + " = " + key.value().toString();
    }
}

} // namespace Analysis::Import
