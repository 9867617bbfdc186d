#pragma once

// Legacy measurement folders written by the tests into a temporary folder.
#include <Analysis/Import/LegacyFolderConversion.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>

namespace LegacyImportTests {

// The base64 text of a text as UTF-16 little endian behind its byte-order mark.
inline QString EncodedUtf16(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(bytes.toBase64());
}

// Every ";"- and "{"-separated field encoded, as the phase keys of a FileVersion 2 file hold them.
inline QString EncodedPhase(const QString &phase)
{
    QStringList parts = phase.split(QLatin1Char('{'));
    for (QString &part : parts) {
        QStringList fields = part.split(QLatin1Char(';'));
        for (QString &field : fields)
            field = field.isEmpty() ? field : EncodedUtf16(field);
        part = fields.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('{'));
}

inline QByteArray BigEndianDoubles(const QVector<double> &values)
{
    QByteArray bytes;
    for (const double value : values) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char image[8];
        qToBigEndian(bits, image);
        bytes.append(image, 8);
    }
    return bytes;
}

inline const QByteArray &GraphMarker()
{
    static const QByteArray marker("\r\nTDR_graph\r\n");
    return marker;
}

// A calibration graph: a pulse at sample 100 and its smaller reflection at sample 600.
inline QVector<double> CalibrationGraph(int count = 1000)
{
    QVector<double> graph(count, 0.0);
    for (int i = 0; i < count; ++i)
        graph[i] = 0.001 * ((i * 7) % 5);
    if (count > 110) {
        graph[100] = 80.0;
        graph[101] = 40.0;
    }
    if (count > 610) {
        graph[600] = 30.0;
        graph[601] = 15.0;
    }
    return graph;
}

// The synthetic folder's files; tests change single texts before writing them.
struct LegacyFolderTexts
{
    QByteArray cableInfo =
        QByteArray("[VersionInformation]\r\nFileVersion=2\r\n"
                   "[GeneralInformation]\r\n") +
        "CableNumber=" + EncodedUtf16(QStringLiteral("Kabel Süd 7")).toLatin1() +
        "\r\nInstallationYear=1998\r\nCableLength[m]=400\r\n"
        "U0_RMS[kV]=12\r\nCableConfiguration=3PhaseSingleCore\r\n"
        "CableOwner=Stadtwerke\r\nTestEngineer=A. Tester\r\n"
        "Location=Nordfeld\r\nSubstationNearEnd=UW Nord\r\n"
        "SubstationFarEnd=UW Sued\r\nComments=Routine\r\n"
        "TestDate=2019/05/17\r\n[GeneralInstallation]\r\nL1=" +
        EncodedPhase(QStringLiteral("{;;;XLPE{100;Joint{1500;Termination")).toLatin1() + "\r\n";
    QByteArray override;
    QByteArray procedure = "[TestProcedure]\r\nProcedure=3;0.5{2;1\r\n";
    QByteArray calibrationIni = "[TDR_Calibration]\r\nTDR_graph_length=1000\r\n"
                                "SampleRate[Hz]=100000000\r\nSignalVelocity[m/us]=160;0\r\n";
    QByteArray marker = GraphMarker();
    QByteArray graph = BigEndianDoubles(CalibrationGraph());

    QByteArray calibration() const { return calibrationIni + marker + graph; }
};

// Writes the texts into a new temporary folder and gives the files' paths.
class LegacyFolder
{
public:
    explicit LegacyFolder(const LegacyFolderTexts &texts = LegacyFolderTexts())
    {
        paths.cableInfo = write(QStringLiteral("CableInfo.cbi"), texts.cableInfo);
        if (!texts.override.isEmpty())
            paths.cableInfoOverride =
                write(QStringLiteral("CableInfo.cbi.override"), texts.override);
        paths.testProcedure = write(QStringLiteral("TestProcedure.prc"), texts.procedure);
        paths.calibration = write(QStringLiteral("Calibration.cal"), texts.calibration());
    }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        file.write(bytes);
        return path;
    }

    // Reads and converts; the operator's error text, empty on success.
    QString import(Analysis::Import::LegacyFolderEntries &entries) const
    {
        Analysis::Import::LegacyFolderFiles files;
        const QString error = Analysis::Import::readLegacyFolderFiles(paths, files);
        return error.isEmpty() ? Analysis::Import::convertLegacyFolder(files, entries) : error;
    }

    QTemporaryDir folder;
    Analysis::Import::LegacyFolderPaths paths;
};

// An importable legacy folder at the path: the texts' files and one shot file pair.
inline void WriteLegacyFolder(const QString &path,
                              const LegacyFolderTexts &texts = LegacyFolderTexts())
{
    ASSERT_TRUE(QDir().mkpath(path));
    const std::pair<const char *, QByteArray> files[] = {{"CableInfo.cbi", texts.cableInfo},
                                                         {"TestProcedure.prc", texts.procedure},
                                                         {"Calibration.cal", texts.calibration()},
                                                         {"Shot_012kV001.tst", "shot"},
                                                         {"Shot_012kV001.bin", "shot"}};
    for (const auto &[name, bytes] : files) {
        QFile file(QDir(path).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

} // namespace LegacyImportTests
