/*
 * Parses the procedure file with the common separator, logs its sections in sorted order and
 * returns them, or none when parsing fails.
 */
#include "TestProcedureReader.h"

#include <QFile>

namespace Analysis::Import {

LegacyReadResult readTestProcedureFile(const QString &path)
{
    QFile file(path);
    Shared::IniSections sections;
    if (!Shared::ParseIniFile(file, sections, LegacyIniSeparator()))
        return {false, {}};
    const LegacySections ordered = ToLegacySections(sections);
    LogLegacySections(ordered);
    return {true, ordered};
}

} // namespace Analysis::Import
