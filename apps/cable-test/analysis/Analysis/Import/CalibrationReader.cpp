/*
 * Splits calibration bytes at a marker into INI text and a binary graph of big-endian doubles, and
 * returns both as sections, with the graph stored as a value of the calibration section.
 */
#include "CalibrationReader.h"

#include <QFile>
#include <QVector>
#include <QtEndian>

#include <cstring>

namespace Analysis::Import {

namespace {

const QByteArray &CalibrationGraphMarker()
{
    static const QByteArray marker("\r\nTDR_graph\r\n");
    return marker;
}

QVector<double> ReadBigEndianDoubles(const char *data, qsizetype size)
{
    QVector<double> values;
    values.reserve(int((size + 7) / 8));
    for (qsizetype at = 0; at < size; at += 8) {
        // A tail shorter than 8 bytes counts as one 0.0, so 20 bytes give two read values and a
        // zero.
        if (size - at < 8) {
            values.append(0.0);
            break;
        }
        const quint64 bits = qFromBigEndian<quint64>(data + at);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        values.append(value);
    }
    return values;
}

} // namespace

LegacySections readCalibrationData(const QByteArray &bytes)
{
    const int marker = bytes.indexOf(CalibrationGraphMarker());
    Shared::IniSections parsed;
    // Only the bytes before the marker are parsed, which keeps binary graph data out of the INI
    // values.
    Shared::ParseIniFile(marker < 0 ? bytes : bytes.left(marker), parsed, LegacyIniSeparator());
    LegacySections sections = ToLegacySections(parsed);
    LegacySection &calibration = sections[QLatin1String(LegacyKeys::CalibrationSection)];

    // Without the marker there is no graph: the bytes after a missing marker are INI text.
    QVector<double> graph;
    const qint64 length =
        qMax<qint64>(0, calibration.value(QLatin1String(LegacyKeys::GraphLength)).toLongLong());
    if (marker >= 0) {
        const qsizetype start = marker + CalibrationGraphMarker().size();
        const qsizetype available = bytes.size() - start;
        // Dividing the available bytes avoids overflow from a huge length. With 50 bytes left,
        // length 5 takes 40 bytes; length 10 exceeds 6, so all 50 are taken and give seven values.
        const qsizetype size = length > available / 8 ? available : qsizetype(length) * 8;
        graph = ReadBigEndianDoubles(bytes.constData() + start, size);
    }
    // The key is set even without a marker, then with an empty graph.
    calibration.insert(QLatin1String(LegacyKeys::Graph), QVariant::fromValue(graph));
    return sections;
}

LegacyReadResult readCalibrationFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}};
    const LegacySections sections = readCalibrationData(file.readAll());
    LogLegacySections(sections);
    return {true, sections};
}

} // namespace Analysis::Import
