#pragma once

#include <CommonDRELM/Export.h>

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace CommonDRELM::Importer::Legacy {

// Byte layout of a legacy RUD recording: file header, info header, data blocks, epilog.
namespace RUDLayout {
constexpr int FileHeaderSize = 279;
constexpr int CommentOffset = 24;
constexpr int CommentSize = 255;
constexpr int InfoHeaderSize = 52;
constexpr int DataStart = FileHeaderSize + InfoHeaderSize;
constexpr int RecordSize = 24;
constexpr int RecordsPerBlock = 5;
constexpr int BlockHeaderSize = RecordSize * RecordsPerBlock;
// A block's three arrays hold fewer than 25000 bytes each.
constexpr int MaximumBlockPulses = 12499;
constexpr int EpilogV3Size = 32842;
constexpr int EpilogV2Size = 16458;
constexpr int EpilogV1Size = 49;
constexpr int ChargeTableOffset = 49;
constexpr int StoredTableSizeOffset = 32833;
constexpr int ScaleModeOffset = 32837;
constexpr int PolarityOffset = 32838;
constexpr double DefaultSampleRate = 125637.1375;
} // namespace RUDLayout

// One group of consecutive periods of a data block.
struct RUD_INFOSTRUCT
{
    quint16 pulseCount = 0;
    qint16 periodCount = 0;
    qint16 thresholdIndex = 0;
    double chargeScale = 0.0;
    quint16 inputRangeIndex = 0;
    qint16 peakVoltage = 0;
    qint16 periodLength = 0;
};

// The open RUD file and the buffers of its fixed-size parts. The reading itself is the
// importer's; this class answers what the headers and the epilog say.
class TRASTOR_EXPORT RUDFile
{
public:
    explicit RUDFile(const QString &path);
    // Reads from the device (opened read-only when it is not open yet); the name is for the log.
    RUDFile(std::unique_ptr<QIODevice> device, const QString &name);
    virtual ~RUDFile();

    RUDFile(const RUDFile &) = delete;
    RUDFile &operator=(const RUDFile &) = delete;

    QString getComment() const;
    QString getDateString() const;
    QString getTimeString() const;
    double getEpilogTime() const;
    double getMaxVoltage() const;
    double getMaxValuePD() const;
    double getMinDetectLevelPD() const;
    // The info header's rate, 125637.1375 when it is not positive; no device-type factor.
    double getSampleRate() const;
    qint64 getFileSize() const;
    bool isBipolar() const;
    bool isLogScale() const;
    bool isCalibrated() const;

protected:
    QDateTime getDateTime() const;

    qint32 fileHeaderInt(const int &offset) const;
    qint32 infoHeaderInt(const int &offset) const;
    double infoHeaderDouble(const int &offset) const;
    double epilogDouble(const int &offset) const;
    quint32 epilogUInt(const int &offset) const;
    void setEpilogInt(const int &offset, const qint32 &value);

    std::unique_ptr<QIODevice> m_file;
    QByteArray m_fileHeader;
    QByteArray m_infoHeader;
    QByteArray m_epilog;
    std::array<RUD_INFOSTRUCT, RUDLayout::RecordsPerBlock> m_blockHeader;
    std::vector<qint16> m_samplePositions;
    std::vector<qint16> m_rawCharges;
    std::vector<qint16> m_rawVoltages;
    bool m_bipolar = false;
    bool m_logScale = false;
    bool m_calibrated = false;
    double m_maxValuePD = 0.0;
    double m_minDetectLevelPD = 0.0;
    qint32 m_periodNumber = 0;
    qint32 m_defaultPeriodLength = 0;
    qint16 m_recordIndex = 0;
    qint16 m_firstPulse = 0;

private:
    void allocateBuffers(const QString &name);
};

// Little-endian fields of the RUD buffers.
inline qint32 RUDReadInt32(const char *data)
{
    return qFromLittleEndian<qint32>(data);
}

inline double RUDReadDouble(const char *data)
{
    const quint64 bits = qFromLittleEndian<quint64>(data);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace CommonDRELM::Importer::Legacy
