#include "CommonDRELM/Importer/Legacy/RUDFile.h"

#include <Shared/Logging/Log.h>

#include <QFile>

#include <new>

namespace CommonDRELM::Importer::Legacy {

RUDFile::RUDFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        MODULE_LOG().warning() << "RUDFile::RUDFile() could not open the file=" << path;
    m_file = std::move(file);
    allocateBuffers(path);
}

RUDFile::RUDFile(std::unique_ptr<QIODevice> device, const QString &name) : m_file(std::move(device))
{
    if (m_file && !m_file->isOpen() && !m_file->open(QIODevice::ReadOnly))
        MODULE_LOG().warning() << "RUDFile::RUDFile() could not open the file=" << name;
    allocateBuffers(name);
}

RUDFile::~RUDFile() = default;

void RUDFile::allocateBuffers(const QString &name)
{
    try {
        m_fileHeader = QByteArray(RUDLayout::FileHeaderSize, '\0');
        m_infoHeader = QByteArray(RUDLayout::InfoHeaderSize, '\0');
        m_epilog = QByteArray(RUDLayout::EpilogV3Size, '\0');
        // The maximum PD value reads 5.0 until an epilog is read.
        const double initialMaximum = 5.0;
        quint64 bits = 0;
        std::memcpy(&bits, &initialMaximum, sizeof(bits));
        qToLittleEndian(bits, m_epilog.data() + 5);
        m_samplePositions.assign(RUDLayout::MaximumBlockPulses, 0);
        m_rawCharges.assign(RUDLayout::MaximumBlockPulses, 0);
        m_rawVoltages.assign(RUDLayout::MaximumBlockPulses, 0);
    } catch (const std::bad_alloc &) {
        MODULE_LOG().warning() << "Error opening files " << name;
    }
}

QString RUDFile::getComment() const
{
    if (m_fileHeader.size() < RUDLayout::FileHeaderSize)
        return {};
    const char *comment = m_fileHeader.constData() + RUDLayout::CommentOffset;
    const int length = int(qstrnlen(comment, RUDLayout::CommentSize));
    return QString::fromLatin1(comment, length);
}

QDateTime RUDFile::getDateTime() const
{
    if (m_fileHeader.size() < RUDLayout::FileHeaderSize)
        return {};
    const QDate date(fileHeaderInt(8), fileHeaderInt(0), fileHeaderInt(4));
    const QTime time(fileHeaderInt(12), fileHeaderInt(16), fileHeaderInt(20));
    if (!date.isValid())
        return {};
    return QDateTime(date, time, Qt::LocalTime);
}

QString RUDFile::getDateString() const
{
    return getDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString RUDFile::getTimeString() const
{
    const QDateTime dateTime = getDateTime();
    return dateTime.isValid() ? dateTime.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

double RUDFile::getEpilogTime() const
{
    return epilogDouble(21);
}

double RUDFile::getMaxVoltage() const
{
    return epilogDouble(13);
}

double RUDFile::getMaxValuePD() const
{
    return m_maxValuePD;
}

double RUDFile::getMinDetectLevelPD() const
{
    return m_minDetectLevelPD;
}

double RUDFile::getSampleRate() const
{
    const double rate = infoHeaderDouble(44);
    return rate > 0.0 ? rate : RUDLayout::DefaultSampleRate;
}

qint64 RUDFile::getFileSize() const
{
    return m_file ? m_file->size() : 0;
}

bool RUDFile::isBipolar() const
{
    return m_bipolar;
}

bool RUDFile::isLogScale() const
{
    return m_logScale;
}

bool RUDFile::isCalibrated() const
{
    return m_calibrated;
}

qint32 RUDFile::fileHeaderInt(const int &offset) const
{
    return offset + 4 <= m_fileHeader.size() ? RUDReadInt32(m_fileHeader.constData() + offset) : 0;
}

qint32 RUDFile::infoHeaderInt(const int &offset) const
{
    return offset + 4 <= m_infoHeader.size() ? RUDReadInt32(m_infoHeader.constData() + offset) : 0;
}

double RUDFile::infoHeaderDouble(const int &offset) const
{
    return offset + 8 <= m_infoHeader.size() ? RUDReadDouble(m_infoHeader.constData() + offset)
                                             : 0.0;
}

double RUDFile::epilogDouble(const int &offset) const
{
    return offset + 8 <= m_epilog.size() ? RUDReadDouble(m_epilog.constData() + offset) : 0.0;
}

quint32 RUDFile::epilogUInt(const int &offset) const
{
    return offset + 4 <= m_epilog.size() ? quint32(RUDReadInt32(m_epilog.constData() + offset))
                                         : 0U;
}

void RUDFile::setEpilogInt(const int &offset, const qint32 &value)
{
    if (offset + 4 <= m_epilog.size())
        qToLittleEndian(value, m_epilog.data() + offset);
}

} // namespace CommonDRELM::Importer::Legacy
