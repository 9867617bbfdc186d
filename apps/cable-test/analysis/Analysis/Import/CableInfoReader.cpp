/*
 * Parses INI text into sections, decodes the encoded values when the file's version calls for it,
 * and only then converts, logs and returns the sections.
 */
#include "CableInfoReader.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <QFile>
#include <QStringList>

namespace Analysis::Import {

void decodeInstallationValues(QHash<QString, QVariant> &installation)
{
    for (const char *phase : {"L1", "L2", "L3"}) {
        const QString key = QLatin1String(phase);
        // Splitting at both levels and joining with the same separators keeps the layout: "a;b{c"
        // becomes the parts "a;b" and "c", whose fields a, b and c are decoded one by one.
        QStringList parts = installation.value(key).toString().split(QLatin1Char('{'));
        for (QString &part : parts) {
            QStringList fields = part.split(QLatin1Char(';'));
            for (QString &field : fields)
                field = Analysis::utils::decodeEncodedText(field);
            part = fields.join(QLatin1Char(';'));
        }
        installation.insert(key, parts.join(QLatin1Char('{')));
    }
}

LegacyReadResult readCableInfoFile(const QString &path)
{
    QFile file(path);
    Shared::IniSections sections;
    if (!Shared::ParseIniFile(file, sections, LegacyIniSeparator()))
        return {false, {}};
    // A missing or non-numeric version reads as 0, so such a file keeps its values undecoded.
    const int version = sections.value(QLatin1String(LegacyKeys::VersionSection))
                            .value(QLatin1String(LegacyKeys::FileVersion))
                            .toString()
                            .toInt();
    if (version > 1) {
        QHash<QString, QVariant> &general = sections[QLatin1String(LegacyKeys::GeneralSection)];
        Analysis::utils::DecodeSectionValues(general);
        decodeInstallationValues(sections[QLatin1String(LegacyKeys::InstallationSection)]);
    }
    const LegacySections ordered = ToLegacySections(sections);
    LogLegacySections(ordered);
    return {true, ordered};
}

} // namespace Analysis::Import
