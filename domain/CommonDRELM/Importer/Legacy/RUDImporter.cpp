/*
 * Reads a recording of fixed-size headers, pulse blocks and a trailing epilog, and replays it as
 * periods and voltage scopes. Opening identifies the epilog type, builds the charge table and then
 * runs once through the whole data to index block positions and record voltages. Playback takes
 * the same path: readBlock loads a block, prepareBlock scales one of its records, getLdsPeriodData
 * cuts out one period and checkPeriode moves on. These steps share cursor members, so their order
 * matters, and rewinding or seeking must set the cursors together. A scope is looked up by the
 * record number of the last extracted period, which therefore has to be read first.
 */
#include "CommonDRELM/Importer/Legacy/RUDImporter.h"

#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>

#include <Shared/Logging/Log.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace CommonDRELM::Importer::Legacy {

namespace {

using Entries::Results::Space2D::PeakData;
using Entries::Results::Space2D::SampleValueFromDouble;
namespace RudPeriodNames = Entries::Results::Space2D::PeriodPropertyNames;

// Volts per raw step of the input ranges 0 to 7, before the division by 2048 (types 1 and 2).
constexpr double RudInputRangeTable[] = {5.0, 2.5, 1.0, 0.5, 0.25, 0.1, 0.05, 0.0};
// Bounds the table index: prepareBlock refuses a record whose range index is not below this count,
// for every type, even where the ratio does not use the table.
constexpr int RudInputRangeCount = int(sizeof(RudInputRangeTable) / sizeof(double));
constexpr double RudType3InputRatio = 9.46073793755913e-05;
constexpr double RudFixedInputRatio = 5.0 / 2048.0;
constexpr int RudDefaultTableSize = 2048;
constexpr int RudLargeTableSize = 4096;
// A period length is stored as quint16 in the period index, so a longer period could not be
// represented.
constexpr int RudMaximumPeriodLength = 65535;
constexpr double RudStepSize = 0.001;
// The record's voltages are in volts, stored in steps of RudStepSize; the evaluation reads a
// calibrated voltage in kilovolts.
constexpr double RudKilovoltCalibration = RudStepSize / 1000.0;
// One sample per degree of the test voltage, so sample 90 of a period is its positive peak.
constexpr int RudScopePoints = 360;
// Samples of a scope before its first rising zero crossing: the evaluation's scope finds a period
// between two rising crossings, each seen from a few samples before it.
constexpr int RudScopeLead = 10;
// The scope index grows by this fixed number of entries, not by the vector's own growth.
constexpr int RudScopeIndexGrowth = 1000;
constexpr double RudTypeFiveRateFactor = 3.6;

// A time position this little below a whole second is that second: a sum of period lengths
// (and the seek index's float times) falls just short of the second the periods fill.
constexpr double RudSecondTolerance = 1e-4;

// Whole seconds of a time position, held to the range of the positions.
quint32 RudWholeSeconds(const double seconds)
{
    // For example 59.99995 becomes 60.00005 and counts as second 60, while 59.9 still counts as
    // 59.
    const double rounded = seconds + RudSecondTolerance;
    // Written as a negated comparison so that NaN also ends here as 0.
    if (!(rounded >= 1.0))
        return 0;
    // Converting a double outside the target's range to an integer is undefined, so large values
    // are clamped before the cast.
    if (rounded >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(rounded);
}

// Decodes a packed record of 20 bytes. Each field is read at its own byte offset because the
// double starts at byte 6, where a plain struct would have padding. The caller must supply all 20
// bytes.
RUD_INFOSTRUCT RudDecodeRecord(const char *data)
{
    RUD_INFOSTRUCT record;
    record.pulseCount = qFromLittleEndian<quint16>(data);
    record.periodCount = qFromLittleEndian<qint16>(data + 2);
    record.thresholdIndex = qFromLittleEndian<qint16>(data + 4);
    record.chargeScale = RUDReadDouble(data + 6);
    record.inputRangeIndex = qFromLittleEndian<quint16>(data + 14);
    record.peakVoltage = qFromLittleEndian<qint16>(data + 16);
    record.periodLength = qFromLittleEndian<qint16>(data + 18);
    return record;
}

// Reads count int16 values into the array; false on a short read.
bool RudReadInt16Array(QIODevice &device, std::vector<qint16> &array, const int &count)
{
    // The array must already hold at least count elements, as nothing is resized here. A short
    // read may leave its beginning overwritten.
    const qint64 bytes = qint64(count) * qint64(sizeof(qint16));
    if (device.read(reinterpret_cast<char *>(array.data()), bytes) != bytes)
        return false;
    // Converts in place, source and target being the same memory; on a little-endian machine the
    // values stay as they are.
    qFromLittleEndian<qint16>(array.data(), count, array.data());
    return true;
}

// The properties extractNextPeriod gives a period, in the order of its values.
constexpr int RudPeriodValueCount = 9;
const char *const RudPeriodValueNames[RudPeriodValueCount] = {
    RudPeriodNames::StartTime.rawName(),
    RudPeriodNames::EndTime.rawName(),
    RudPeriodNames::SecondVersion::Peaks.rawName(),
    RudPeriodNames::SampleRate.rawName(),
    RudPeriodNames::SecondVersion::Flags.rawName(),
    RudPeriodNames::PdHardwareCorrection.rawName(),
    RudPeriodNames::PdCalibration.rawName(),
    RudPeriodNames::TvHardwareCorrection.rawName(),
    RudPeriodNames::TvCalibration.rawName()};

// One property of a new period in the order of its table: the name's text (which every copy of
// the table shares) and either the index of its value or the value of a new entry.
struct RudPeriodSlot
{
    const QChar *name = nullptr;
    int value = -1;
    QVariant initial;
};

// Walks the property table of an empty period once and notes, for each property, which of the nine
// values belongs to it. Properties that are not among the nine keep index -1 and later get their
// initial value back, so a refilled period carries nothing over from its earlier use.
QVector<RudPeriodSlot> RudPeriodSlots()
{
    const Entries::Results::Space2D::PeriodV2 empty;
    QVector<RudPeriodSlot> layout;
    const auto &table = empty.getProperties();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        RudPeriodSlot slot{it.key().constData(), -1, it->getValue()};
        // Names are compared by text only here; RudRefillPeriod then needs just a pointer
        // comparison per property.
        for (int index = 0; index < RudPeriodValueCount; ++index)
            if (it.key() == QLatin1String(RudPeriodValueNames[index]))
                slot.value = index;
        layout.append(slot);
    }
    return layout;
}

// Gives a period the values, and every other property the value of a new entry, in place, when
// no copy shares its table; false when it cannot, the period then being unusable. Saves copying
// and freeing the table of eighteen properties for every period.
bool RudRefillPeriod(Entries::Results::Space2D::PeriodV2 &period,
                     const QVariant (&values)[RudPeriodValueCount])
{
    // Built on the first call and shared by all importers afterwards.
    static const QVector<RudPeriodSlot> layout = RudPeriodSlots();
    const auto &table = period.getProperties();
    // A table shared with another period must not be written to, since the change would show up in
    // that copy too.
    if (!table.isDetached() || table.size() != layout.size())
        return false;
    // The table of a made entry keeps its layout: the same names in the same order.
    auto slot = layout.cbegin();
    for (auto it = table.cbegin(); it != table.cend(); ++it, ++slot) {
        // Compares the address of the name's text, not its characters, so an equal name held in
        // another buffer also ends the refill. Earlier properties may already be overwritten by
        // then, which is why the caller must replace the period after false.
        if (it.key().constData() != slot->name)
            return false;
        it->setValue(slot->value < 0 ? slot->initial : values[slot->value]);
    }
    return true;
}

} // namespace

// Sizes the arrays for the largest block allowed, so the pulses of any record or period fit. They
// must not be resized after attachPeriodArrays has handed out their data pointers, or those
// pointers would dangle.
void RUDImporter::PulseArrays::allocate()
{
    phaseIndices.assign(RUDLayout::MaximumBlockPulses, 0);
    phases.assign(RUDLayout::MaximumBlockPulses, 0.0);
    charges.assign(RUDLayout::MaximumBlockPulses, 0.0);
    voltages.assign(RUDLayout::MaximumBlockPulses, 0.0);
}

RUDImporter::RUDImporter(const QString &path) : RUDFile(path), m_path(path)
{
    initialize(path);
}

// Takes ownership of the device, so a recording can come from any seekable source and not only
// from a path.
RUDImporter::RUDImporter(std::unique_ptr<QIODevice> device, const QString &name)
    : RUDFile(std::move(device), name), m_path(name)
{
    initialize(name);
}

RUDImporter::~RUDImporter()
{
    MODULE_LOG().debug() << "RUDImporter::~RUDImporter(" << m_path << ")";
}

// Shared by both constructors. The arrays have to be allocated before they are attached, and
// attached before openRUD, whose indexing run writes periods into them. Running out of memory does
// not leave the constructor as an exception; the object then exists with an invalid structure,
// which callers see through containsValidStructure.
void RUDImporter::initialize(const QString &name)
{
    MODULE_LOG().debug() << "RUDImporter::RUDImporter(" << name << ")";
    try {
        m_recordPulses.allocate();
        m_periodPulses.allocate();
        attachPeriodArrays(m_period);
        openRUD();
    } catch (const std::bad_alloc &) {
        m_validStructure = false;
        MODULE_LOG().warning() << "Error opening RUD file=" << name;
    }
}

// The period only borrows these pointers. Every period attached here shares one set of arrays, so
// reading a period overwrites the pulses of the one before it.
void RUDImporter::attachPeriodArrays(LdsPeriodDat &period)
{
    period.phaseIndices = m_periodPulses.phaseIndices.data();
    period.phases = m_periodPulses.phases.data();
    period.charges = m_periodPulses.charges.data();
    period.voltages = m_periodPulses.voltages.data();
}

// Returns 0 when the file can be replayed and -1 otherwise. The steps build on each other: the
// epilog type decides the charge table and the rate, and the rate is needed for the default period
// length that checkRUD derives.
int RUDImporter::openRUD()
{
    if (!rewindToFileStart())
        return -1;
    const QByteArray fileHeader = m_file->read(RUDLayout::FileHeaderSize);
    const QByteArray infoHeader = m_file->read(RUDLayout::InfoHeaderSize);
    std::copy(fileHeader.cbegin(), fileHeader.cend(), m_fileHeader.begin());
    std::copy(infoHeader.cbegin(), infoHeader.cend(), m_infoHeader.begin());
    // Taken before the epilog check moves the file position. If a header was cut short, this
    // position differs from RUDLayout::DataStart and the file is refused below.
    m_dataStart = m_file->pos();

    if (!checkEpilogType()) {
        m_validStructure = false;
        return -1;
    }
    if (epilogUInt(RUDLayout::StoredTableSizeOffset) == 0)
        setEpilogInt(RUDLayout::StoredTableSizeOffset, RudDefaultTableSize);
    // The size follows from the type alone, not from the size stored in the epilog.
    m_chargeTableSize = m_typeId == 3 ? RudLargeTableSize : RudDefaultTableSize;
    m_chargeTable.resize(size_t(m_chargeTableSize));
    for (int index = 0; index < m_chargeTableSize; ++index) {
        // Type 1 gets a linear table, for example entry 1024 is 1024 * 5.0 / 2048 = 2.5. The other
        // types bring their table in the epilog.
        m_chargeTable[size_t(index)] =
            m_typeId == 1
                ? index * 5.0 / RudDefaultTableSize
                : epilogDouble(RUDLayout::ChargeTableOffset + index * int(sizeof(double)));
    }
    // The base class is named explicitly because this class's own getSampleRate returns m_rate,
    // which is only being set here.
    m_rate = RUDFile::getSampleRate() * (m_typeId == 5 ? RudTypeFiveRateFactor : 1.0);
    checkRUD();

    // A file whose headers do not end before its epilog, or whose period length is unusable,
    // holds no data that could be read.
    if (m_dataStart != RUDLayout::DataStart || m_epilogStart < m_dataStart ||
        m_defaultPeriodLength < 1) {
        m_validStructure = false;
        return -1;
    }
    m_validStructure = parseReplayFile();
    return m_validStructure ? 0 : -1;
}

// Tries the layouts in a fixed order and stops at the first match, so the epilog start and
// contents belong to that layout. The type stays 0 when none matches.
bool RUDImporter::checkEpilogType()
{
    m_typeId = 0;
    return checkEpilogV3() || checkEpilogV2() || checkEpilogV1();
}

bool RUDImporter::checkEpilogV1()
{
    return checkEpilog(RUDLayout::EpilogV1Size, {"rud"});
}

bool RUDImporter::checkEpilogV2()
{
    return checkEpilog(RUDLayout::EpilogV2Size, {"rud", "log", "qxw"});
}

bool RUDImporter::checkEpilogV3()
{
    return checkEpilog(RUDLayout::EpilogV3Size, {"rud", "log"});
}

// Looks for an epilog of the given size at the very end of the file. The tag \"rud\" is accepted
// for every layout, so the size that places the tag at the epilog's first bytes is what tells them
// apart. Members change only after a match, which lets the next layout be tried from a clean
// state.
bool RUDImporter::checkEpilog(const int &size, const QList<QByteArray> &tags)
{
    const qint64 fileSize = getFileSize();
    // The comparison is strict: a file consisting of nothing but an epilog is refused.
    if (!(size < fileSize) || !m_file->seek(fileSize - size))
        return false;
    const QByteArray epilog = m_file->read(size);
    if (epilog.size() != size || !tags.contains(epilog.left(3)))
        return false;
    m_epilogStart = fileSize - size;
    if (size == RUDLayout::EpilogV3Size) {
        // Three consecutive 32-bit integers holding the characters j, x, j mark type 4; without
        // them the same layout is type 3.
        const bool marked = RUDReadInt32(epilog.constData() + 33) == 'j' &&
                            RUDReadInt32(epilog.constData() + 37) == 'x' &&
                            RUDReadInt32(epilog.constData() + 41) == 'j';
        m_typeId = marked ? 4 : 3;
    } else if (size == RUDLayout::EpilogV2Size) {
        m_typeId = epilog.startsWith("qxw") ? 5 : 2;
    } else {
        m_typeId = 1;
    }
    normaliseEpilog(epilog);
    return true;
}

// Brings the smaller layouts into the form the offsets of RUDLayout expect, so later code reads
// the table size and scale mode the same way for all types. Bytes that the epilog does not supply
// read as zero.
void RUDImporter::normaliseEpilog(const QByteArray &epilog)
{
    m_epilog.fill('\0');
    std::copy(epilog.cbegin(), epilog.cend(), m_epilog.begin());
    if (epilog.size() == RUDLayout::EpilogV2Size) {
        setEpilogInt(RUDLayout::StoredTableSizeOffset, RudDefaultTableSize);
        const int modeOffset = 16453;
        // Copies at most five characters and stops at the terminator. The source is the epilog as
        // read, so writes into m_epilog cannot disturb it.
        for (int index = 0; index < 5 && epilog.at(modeOffset + index) != '\0'; ++index)
            m_epilog[RUDLayout::ScaleModeOffset + index] = epilog.at(modeOffset + index);
    } else if (epilog.size() == RUDLayout::EpilogV1Size) {
        setEpilogInt(RUDLayout::StoredTableSizeOffset, RudDefaultTableSize);
        // The count of four includes the terminating zero. The mode starts with L and not N, so
        // checkRUD leaves m_logScale false for this layout.
        std::copy_n("LUx", 4, m_epilog.begin() + RUDLayout::ScaleModeOffset);
    }
}

void RUDImporter::checkRUD()
{
    // The return value is not used here; openRUD judges the result by m_defaultPeriodLength, which
    // is 0 if no usable length was found.
    validateInternals();
    m_calibrated = infoHeaderInt(0) != 0;
    m_logScale = m_epilog.at(RUDLayout::ScaleModeOffset) == 'N';
    m_bipolar = m_epilog.at(RUDLayout::PolarityOffset) == 'B';
    m_maxValuePD = epilogDouble(5);
    m_startDateTime = getDateTime();
}

// Derives the samples per period from the rate and the nominal frequency, rounded up: a rate of
// 10000 at 60 Hz gives 166.67 and thus 167. Non-finite or non-positive inputs are sorted out
// before the division.
int RUDImporter::validateInternals()
{
    const double frequency = infoHeaderDouble(36);
    m_defaultPeriodLength = 0;
    bool plausible =
        std::isfinite(m_rate) && m_rate > 0.0 && std::isfinite(frequency) && frequency > 0.0;
    const double length = plausible ? std::ceil(m_rate / frequency) : 0.0;
    plausible = plausible && length >= 1.0 && length <= RudMaximumPeriodLength;
    if (plausible) {
        m_defaultPeriodLength = int(length);
        int periodsPerIndex = 10000 / m_defaultPeriodLength;
        // Keeps the divisor below above zero. A length of 2000 gives 5, a length of 5000 gives 2
        // and is raised to 4, and a length of 20000 gives 0 and is raised to 2.
        if (periodsPerIndex < 3)
            periodsPerIndex += 2;
        plausible = qint64(double(epilogUInt(29)) * 1.2 / periodsPerIndex) > 0;
    }
    if (!plausible) {
        MODULE_LOG().warning() << "Can not process this file. Data file header information "
                                  "corrupted.";
        return -1;
    }
    return 0;
}

// Puts all cursors back to the first block. The indexes, the end time and the replay span are
// kept, as they describe the file and the request and not the position.
void RUDImporter::rewindToDataStart()
{
    if (m_file)
        m_file->seek(m_dataStart);
    // Only a new block is requested here; readBlock itself asks for the first record to be
    // prepared once it has succeeded.
    m_readBlock = true;
    m_prepareRecord = false;
    m_blockCount = 0;
    m_recordCounter = 0;
    m_currentRecordNumber = -1;
    m_dataOffset = 0;
    m_recordIndex = 0;
    m_firstPulse = 0;
    m_periodInRecord = 0;
    m_periodNumber = 0;
    m_timePosition = 0.0;
    m_currentSecond = 0;
    m_sampleCounter = 0;
    // A run from the start hands on every record's scope again, also the one handed on last.
    m_period.recordNumber = -1;
    m_lastScopeRecord = -1;
}

bool RUDImporter::rewindToFileStart()
{
    return m_file && m_file->isOpen() && m_file->seek(0);
}

// Returns 1 for a block read, 0 exactly at the epilog, -1 past the epilog or when pulse data is
// short, and -2 for a block that does not fit. Success asks for the preparation of a record.
int RUDImporter::readBlock()
{
    // A block that cannot be read stays the next one: every later read ends there again, and the
    // records of the last block read stay as they were.
    const qint64 position = m_file ? m_file->pos() : m_epilogStart + 1;
    if (position > m_epilogStart)
        return -1;
    if (position == m_epilogStart)
        return 0;
    const auto refuse = [this, position](const int result) {
        m_file->seek(position);
        return result;
    };
    char header[RUDLayout::BlockHeaderSize];
    if (position + RUDLayout::BlockHeaderSize > m_epilogStart ||
        m_file->read(header, RUDLayout::BlockHeaderSize) != RUDLayout::BlockHeaderSize)
        return refuse(-2);
    std::array<RUD_INFOSTRUCT, RUDLayout::RecordsPerBlock> records;
    qint64 pulses = 0;
    for (int index = 0; index < RUDLayout::RecordsPerBlock; ++index) {
        records[size_t(index)] = RudDecodeRecord(header + index * RUDLayout::RecordSize);
        pulses += records[size_t(index)].pulseCount;
    }
    // Each pulse takes six bytes, a 16-bit position, charge and voltage, stored as three arrays
    // one after the other. A block of 100 pulses therefore needs 600 bytes before the epilog. The
    // first condition keeps the counts within the arrays.
    if (pulses > RUDLayout::MaximumBlockPulses || m_file->pos() + 6 * pulses > m_epilogStart)
        return refuse(-2);
    const int count = int(pulses);
    if (count > 0 && (!RudReadInt16Array(*m_file, m_samplePositions, count) ||
                      !RudReadInt16Array(*m_file, m_rawCharges, count) ||
                      !RudReadInt16Array(*m_file, m_rawVoltages, count)))
        return refuse(-1);
    // Header and counters are taken over only after all reads have succeeded.
    m_blockHeader = records;
    m_readBlock = false;
    // Now the offset just behind this block, which is where the next one starts.
    m_dataOffset = qint32(m_file->pos() - m_dataStart);
    ++m_blockCount;
    m_prepareRecord = true;
    return 1;
}

// Gives the volts per raw step. For types 1 and 2 range 0 means 5.0 / 2048, about 0.00244 V, and
// range 7 scales every voltage to 0. The index must already be checked against RudInputRangeCount.
double RUDImporter::getMaxVoltageInputRatio(const int &inputRangeIndex) const
{
    switch (m_typeId) {
    case 1:
    case 2:
        return RudInputRangeTable[inputRangeIndex] / RudDefaultTableSize;
    case 3:
        return RudType3InputRatio;
    default:
        return RudFixedInputRatio;
    }
}

// Looks up the magnitude and puts the sign back, so the table needs only non-negative entries:
// with the linear table of type 1, raw -1024 gives -2.5. Outside the table it returns -1 and
// leaves the value untouched. The magnitude is an int, so negating -32768 cannot overflow.
int RUDImporter::logTrans(const int &raw, double &value) const
{
    const int magnitude = raw < 0 ? -raw : raw;
    if (magnitude >= m_chargeTableSize)
        return -1;
    value = raw < 0 ? -m_chargeTable[size_t(magnitude)] : m_chargeTable[size_t(magnitude)];
    return 0;
}

bool RUDImporter::calcChargeVal(const int &raw, const double &scale, double &value) const
{
    double tableValue = 0.0;
    if (logTrans(raw, tableValue) != 0)
        return false;
    value = tableValue * scale;
    return true;
}

// Turns the current record into scaled pulses and a period index. The sign of periodCount selects
// the kind: positive for periods with pulses, negative for a pause, zero for an empty record.
int RUDImporter::prepareBlock()
{
    m_prepareRecord = false;
    const RUD_INFOSTRUCT &record = m_blockHeader[size_t(m_recordIndex)];
    m_recordPulseCount = record.pulseCount;
    // A record without a positive length of its own uses the one derived from the headers.
    m_recordPeriodLength = record.periodLength > 0 ? record.periodLength : m_defaultPeriodLength;
    if (record.periodCount == 0)
        return EmptyRecord;
    if (record.inputRangeIndex >= RudInputRangeCount)
        return InvalidRecord;
    m_voltageScale = getMaxVoltageInputRatio(record.inputRangeIndex) * infoHeaderDouble(28);
    m_chargeScale = record.chargeScale;
    // The stored peak becomes an effective value; getScopeByIndex multiplies by the square root of
    // two to get the peak back.
    m_recordVoltage = record.peakVoltage * m_voltageScale / M_SQRT2;
    m_recordThreshold = 0.0;
    // The threshold remains 0 if its index lies outside the table.
    calcChargeVal(record.thresholdIndex, m_chargeScale, m_recordThreshold);
    evaluateBlock(record);
    // Every period of the record carries the record's own number.
    m_currentRecordNumber = m_recordCounter++;
    return record.periodCount > 0 ? Period : PausePeriod;
}

// Raw pulses are read from the record's place in the block, but results are written from index 0.
// The firstPulse of a period index entry is therefore relative to the record. Phase indices must
// be converted before the phases, which are computed from them.
void RUDImporter::evaluateBlock(const RUD_INFOSTRUCT &record)
{
    RUD_PDRESULTS buffer;
    const int count = LDAT_SetBuffer(m_firstPulse, buffer);
    const int length = m_recordPeriodLength;
    qint16 *phaseIndices = m_recordPulses.phaseIndices.data();
    LDAT_BlockIndexConvert(record, buffer.samplePositions, count, length, phaseIndices);
    LDAT_IndexToPhaseVal(phaseIndices, count, length, m_recordPulses.phases.data());
    LDAT_LogScalePD(buffer.rawCharges, count, m_chargeScale, m_recordPulses.charges.data());
    LDAT_ScaleU(buffer.rawVoltages, count, m_voltageScale, m_recordPulses.voltages.data());
}

// The pointers refer to the block arrays and hold their contents only until the next block is
// read. Returns the pulse count of the record prepared last.
int RUDImporter::LDAT_SetBuffer(const int &offset, RUD_PDRESULTS &buffer) const
{
    buffer.samplePositions = m_samplePositions.data() + offset;
    buffer.rawCharges = m_rawCharges.data() + offset;
    buffer.rawVoltages = m_rawVoltages.data() + offset;
    return m_recordPulseCount;
}

// Converts a sample offset within the period to degrees: offset 50 in a period of 200 samples is
// 90.
void RUDImporter::LDAT_IndexToPhaseVal(const qint16 *phaseIndices, const int &count,
                                       const int &periodLength, double *phases) const
{
    for (int index = 0; index < count; ++index)
        phases[index] = phaseIndices[index] * 360.0 / periodLength;
}

void RUDImporter::LDAT_LogScalePD(const qint16 *raw, const int &count, const double &scale,
                                  double *charges) const
{
    // A charge outside the table keeps the value its element had.
    for (int index = 0; index < count; ++index)
        calcChargeVal(raw[index], scale, charges[index]);
}

void RUDImporter::LDAT_ScaleU(const qint16 *raw, const int &count, const double &scale,
                              double *voltages) const
{
    for (int index = 0; index < count; ++index)
        voltages[index] = raw[index] * scale;
}

// The index counts from 0, although the periodNumber inside the entries starts at 1. Outside the
// index it returns -2 and leaves the item as it was.
int RUDImporter::LDAT_GetPeriodIndexItem(const int &index, RUD_PERIODINDEX &item) const
{
    if (index < 0 || index >= int(m_periodIndex.size()))
        return -2;
    item = m_periodIndex[size_t(index)];
    return 0;
}

// Splits the record's pulses into periods. With a length of 100, positions 10, 50, 120 and 350
// give offsets 10, 50, 20 and 50. The entries hold 2, 1, 0 and 1 pulses, starting at pulse 0, 2, 3
// and 3; the third period is empty but still gets its entry.
void RUDImporter::LDAT_BlockIndexConvert(const RUD_INFOSTRUCT &record, const qint16 *positions,
                                         const int &count, const int &periodLength,
                                         qint16 *phaseIndices)
{
    m_periodIndex.clear();
    RUD_PERIODINDEX current{1, quint16(periodLength), 0, 0};
    if (count > 0) {
        qint64 start = 0;
        int previous = 0;
        for (int index = 0; index < count; ++index) {
            const int position = positions[index];
            // Positions must not decrease. At the first one that does, the rest of the record's
            // pulses are left out of the index and so belong to no period.
            if (position < previous)
                break;
            previous = position;
            qint64 offset = position - start;
            // Runs once per period boundary passed, so periods without pulses are entered as well.
            while (offset >= periodLength) {
                m_periodIndex.push_back(current);
                current = {quint16(current.periodNumber + 1), quint16(periodLength), quint16(index),
                           0};
                start += periodLength;
                offset -= periodLength;
            }
            phaseIndices[index] = qint16(offset);
            ++current.pulseCount;
        }
        m_periodIndex.push_back(current);
    }
    // Adds empty periods behind the last pulse until the index covers the record's period count. A
    // pause has a negative count and gets none.
    while (int(m_periodIndex.size()) < record.periodCount) {
        const quint16 number = m_periodIndex.empty() ? 1 : m_periodIndex.back().periodNumber + 1;
        m_periodIndex.push_back({number, quint16(periodLength), 0, 0});
    }
}

// Moves the cursor on by one period. For a record of three periods the first two calls only count
// up, and the third goes to the next record. After the block's last record it requests a new
// block.
void RUDImporter::checkPeriode()
{
    const RUD_INFOSTRUCT &record = m_blockHeader[size_t(m_recordIndex)];
    const int periods = std::abs(int(record.periodCount));
    if (m_periodInRecord < periods)
        ++m_periodInRecord;
    if (m_periodInRecord < periods)
        return;
    m_periodInRecord = 0;
    if (m_recordIndex + 1 >= RUDLayout::RecordsPerBlock) {
        m_readBlock = true;
        m_recordIndex = 0;
        m_firstPulse = 0;
    } else {
        // The next record's pulses follow directly in the block arrays, so the start moves on by
        // the whole record, whether or not all its pulses were used.
        m_firstPulse = qint16(m_firstPulse + record.pulseCount);
        ++m_recordIndex;
        m_prepareRecord = true;
    }
}

// Only the counts are cleared, not the arrays: nothing in them is valid beyond pulseCount. Sample
// positions and record number also keep their old values.
void RUDImporter::resetLdsPeriodData(LdsPeriodDat &period) const
{
    period.periodLength = m_recordPeriodLength;
    period.periodNumber = m_periodNumber;
    period.duration = m_recordPeriodLength / m_rate;
    period.voltage = m_recordVoltage;
    period.positiveCount = 0;
    period.negativeCount = 0;
    period.pulseCount = 0;
}

// Fills the period at the cursor and advances samples and time. It has to run before checkPeriode,
// which may already switch to another record.
int RUDImporter::getLdsPeriodData(LdsPeriodDat &period)
{
    resetLdsPeriodData(period);
    // Periods join without a gap: with a length of 200 the first covers samples 0 to 200 and the
    // next starts at 200.
    period.startSample = m_sampleCounter;
    m_sampleCounter += m_recordPeriodLength;
    period.endSample = m_sampleCounter;
    period.recordNumber = m_currentRecordNumber;
    m_timePosition += period.duration;
    m_currentSecond = RudWholeSeconds(m_timePosition);
    // A pause takes up time and samples like any period but carries no pulses.
    if (m_blockHeader[size_t(m_recordIndex)].periodCount < 0)
        return PausePeriod;
    RUD_PERIODINDEX item;
    if (LDAT_GetPeriodIndexItem(m_periodInRecord, item) == 0) {
        const int count = item.pulseCount;
        const size_t first = item.firstPulse;
        period.pulseCount = count;
        std::copy_n(m_recordPulses.phaseIndices.cbegin() + first, count, period.phaseIndices);
        std::copy_n(m_recordPulses.phases.cbegin() + first, count, period.phases);
        std::copy_n(m_recordPulses.charges.cbegin() + first, count, period.charges);
        std::copy_n(m_recordPulses.voltages.cbegin() + first, count, period.voltages);
        for (int index = 0; index < count; ++index) {
            // A charge of exactly zero counts as positive.
            if (period.charges[index] < 0.0)
                ++period.negativeCount;
            else
                ++period.positiveCount;
        }
    }
    return Period;
}

// The common step of indexing and playback. Any failed block read ends the data here, whether the
// epilog was reached or a block was cut short. recordPrepared tells the caller that this call
// began a new readable record.
int RUDImporter::nextPeriod(LdsPeriodDat &period, bool *recordPrepared)
{
    *recordPrepared = false;
    for (;;) {
        if (m_readBlock && readBlock() != 1)
            return NoFurtherBlock;
        if (m_prepareRecord) {
            m_periodInRecord = 0;
            m_recordResult = prepareBlock();
            *recordPrepared = m_recordResult == Period || m_recordResult == PausePeriod;
        }
        if (m_recordResult != InvalidRecord)
            break;
        // A damaged record is skipped whole; the records after it are still read.
        ++m_skippedRecords;
        // Marks all periods of the record as done, so that checkPeriode leaves it at once.
        m_periodInRecord = std::abs(int(m_blockHeader[size_t(m_recordIndex)].periodCount));
        checkPeriode();
        m_recordResult = EmptyRecord;
        // The next block is read by the caller, which indexes it.
        if (m_readBlock)
            return EmptyRecord;
    }
    // An empty record does not advance time or samples, yet it does increase the period number
    // below.
    if (m_recordResult == EmptyRecord)
        resetLdsPeriodData(period);
    else
        getLdsPeriodData(period);
    ++m_periodNumber;
    checkPeriode();
    return m_recordResult;
}

// The indexing variant of getLdsPeriodResult. It reads blocks itself, since the seek entry needs
// the position, record number and time from before the block.
int RUDImporter::parseLdsPeriodResult(LdsPeriodDat &period)
{
    if (m_readBlock) {
        const SeekEntry entry{0, qint32(m_file->pos() - m_dataStart), m_recordCounter,
                              float(m_timePosition)};
        if (readBlock() != 1)
            return NoFurtherBlock;
        // Stored only after the block was read, so a failed read leaves no entry. The block number
        // is known only now and is filled in afterwards.
        m_seekIndex.push_back(entry);
        m_seekIndex.back().blockCount = m_blockCount;
    }
    bool prepared = false;
    const int result = nextPeriod(period, &prepared);
    if (prepared) {
        if (m_scopeIndex.size() == m_scopeIndex.capacity())
            m_scopeIndex.reserve(m_scopeIndex.capacity() + RudScopeIndexGrowth);
        // One entry per readable record, in reading order, so the record number is its index.
        m_scopeIndex.push_back({m_timePosition, m_recordVoltage});
    }
    return result;
}

int RUDImporter::getLdsPeriodResult(LdsPeriodDat &period)
{
    bool prepared = false;
    return nextPeriod(period, &prepared);
}

// Runs through all periods once to find the end time and to fill both indexes, then rewinds for
// playback. It uses a local period, so m_period is not changed except for the record number reset
// by the rewind.
bool RUDImporter::parseReplayFile()
{
    MODULE_LOG().debug() << "RUDImporter::parseReplayFile()";
    if (!m_file || m_typeId == 0 || m_defaultPeriodLength < 1)
        return false;
    m_validStructure = true;
    m_endTime = 0.0;
    m_scopeIndex.clear();
    m_scopeIndex.reserve(RudScopeIndexGrowth);
    rewindToDataStart();
    m_seekIndex.clear();
    LdsPeriodDat period;
    attachPeriodArrays(period);
    m_skippedRecords = 0;
    int result = parseLdsPeriodResult(period);
    while (result == EmptyRecord || result == Period || result == PausePeriod)
        result = parseLdsPeriodResult(period);
    // A closing entry for the end of the data, so that a seek behind the start of the last block
    // still finds a target.
    m_seekIndex.push_back({m_blockCount + 1, m_dataOffset, m_recordCounter, float(m_timePosition)});
    m_endTime = m_timePosition;
    // Saved before the rewind sets the counter back to 0.
    const qint32 readRecords = m_recordCounter;
    rewindToDataStart();
    m_damagedRecords = m_skippedRecords;
    // A file of damaged records only holds nothing to replay.
    m_validStructure = result == NoFurtherBlock && (readRecords > 0 || m_damagedRecords == 0);
    if (m_damagedRecords > 0)
        MODULE_LOG().warning() << "RUDImporter::parseReplayFile() skipped " << m_damagedRecords
                               << " damaged records of file=" << m_path << ", replaying "
                               << readRecords << " readable records";
    return m_validStructure;
}

bool RUDImporter::hasValidHandle() const
{
    return m_file && m_file->isOpen();
}

bool RUDImporter::containsValidStructure() const
{
    return m_validStructure;
}

int RUDImporter::getDamagedRecordCount() const
{
    return m_damagedRecords;
}

bool RUDImporter::getCurrentPosition(const int &channel, unsigned int &position) const
{
    if (channel != 0)
        return false;
    position = m_currentSecond;
    return true;
}

bool RUDImporter::getReplaySpan(const int &channel, Shared::Interval<unsigned int> &span) const
{
    if (channel != 0)
        return false;
    span = Shared::Interval<unsigned int>();
    if (m_spanBegin > m_spanEnd)
        return false;
    span.lower = m_spanBegin;
    span.upper = m_spanEnd;
    return true;
}

// The end is cut to the length of the recording: 10 to 500 s in a file of 120.3 s becomes 10 to
// 120. Both bounds must be set before seek, which reads them. An empty span gives false without
// seeking, but the new bounds stay stored.
bool RUDImporter::setReplaySpan(const int &channel, const Shared::Interval<unsigned int> &span)
{
    if (channel != 0)
        return false;
    MODULE_LOG().debug() << "RUDImporter::setReplaySpan() setting replay span to from "
                         << span.lower << "s to " << span.upper << "s";
    m_spanBegin = span.lower;
    m_spanEnd = std::min(span.upper, RudWholeSeconds(m_endTime));
    return m_spanBegin < m_spanEnd && seek(m_spanBegin);
}

// Positions at block starts only, on the first block that begins at or after the requested second.
// With blocks starting at 0, 4.8 and 9.6 s, a seek to 5 lands at 9.6.
bool RUDImporter::seek(const unsigned int &second)
{
    const quint32 limit = std::min(RudWholeSeconds(m_endTime), m_spanEnd);
    if (second > limit) {
        // With a span set by setReplaySpan the limit equals the span's end, so finished() holds
        // afterwards. The check for the largest value prevents a wrap to 0.
        m_currentSecond = limit == std::numeric_limits<quint32>::max() ? limit : limit + 1;
        return true;
    }
    m_currentSecond = m_spanBegin;
    const auto found =
        std::find_if(m_seekIndex.cbegin(), m_seekIndex.cend(), [second](const SeekEntry &entry) {
            return double(entry.time) >= double(second);
        });
    return found != m_seekIndex.cend() && seekDataPosition(*found);
}

// Restores the state from before the block was read. Record number and time continue from the
// file's start, so scopes are still found, whereas sample positions and period numbers restart at
// 0.
bool RUDImporter::seekDataPosition(const SeekEntry &entry)
{
    if (!m_file || !m_file->seek(m_dataStart + entry.dataOffset))
        return false;
    m_recordIndex = 0;
    m_firstPulse = 0;
    m_periodInRecord = 0;
    m_sampleCounter = 0;
    m_periodNumber = 0;
    // One less than the entry's number, because readBlock counts the block again.
    m_blockCount = entry.blockCount - 1;
    m_recordCounter = entry.recordCounter;
    m_timePosition = double(entry.time);
    m_readBlock = true;
    // The first record is prepared here, so the next call of nextPeriod delivers its first period
    // directly. If no block can be read, as at the closing entry, the request for a block stays
    // set and the next call reports the end of the data.
    if (readBlock() == 1)
        m_recordResult = prepareBlock();
    m_currentSecond = RudWholeSeconds(m_timePosition);
    return true;
}

bool RUDImporter::finished() const
{
    return m_currentSecond >= m_spanEnd;
}

// Returns false for an empty record as well as at the end of the data, so false alone does not
// mean that the replay is over.
bool RUDImporter::extractNextPeriod(const int &channel,
                                    std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period)
{
    if (channel != 0 || !m_validStructure)
        return false;
    const int result = getLdsPeriodResult(m_period);
    if (result == EmptyRecord) {
        MODULE_LOG().debug() << "RUDImporter::extractNextPeriod() empty record at second="
                             << m_currentSecond;
        return false;
    }
    if (result != Period && result != PausePeriod)
        return false;

    QVector<PeakData> peaks;
    peaks.reserve(m_period.pulseCount);
    for (int index = 0; index < m_period.pulseCount; ++index) {
        PeakData peak;
        // Amplitude and voltage are stored in steps of 0.001, so a charge of 0.25 becomes 250; the
        // calibration values below turn them back.
        peak.amplitude = SampleValueFromDouble(m_period.charges[index] / RudStepSize);
        peak.voltage = SampleValueFromDouble(m_period.voltages[index] / RudStepSize);
        // The position counts from the start of the samples: offset 50 in a period starting at 400
        // is 450.
        peak.position = m_period.startSample + m_period.phaseIndices[index];
        peaks.append(peak);
    }
    // The order must match RudPeriodValueNames, since both ways of filling a period pair values
    // and names by index.
    const QVariant values[RudPeriodValueCount] = {qlonglong(m_period.startSample),
                                                  qlonglong(m_period.endSample),
                                                  QVariant::fromValue(peaks),
                                                  m_rate,
                                                  result == Period ? 0U : 1U,
                                                  1.0,
                                                  RudStepSize,
                                                  1.0,
                                                  RudKilovoltCalibration};
    // The caller's period is reused only if nobody else holds it; otherwise its contents would
    // change under the other holder.
    if (period && period.use_count() == 1 && RudRefillPeriod(*period, values))
        return true;
    // A copy of a made entry shares its property table until the first value is set, which is
    // cheaper than making the table again.
    static const Entries::Results::Space2D::PeriodV2 emptyPeriod;
    static const QVector<QString> names = [] {
        QVector<QString> texts;
        for (const char *name : RudPeriodValueNames)
            texts.append(QString::fromLatin1(name));
        return texts;
    }();
    period = std::make_shared<Entries::Results::Space2D::PeriodV2>(emptyPeriod);
    for (int index = 0; index < RudPeriodValueCount; ++index)
        period->set(names.at(index), values[index]);
    return true;
}

QVector<double> RUDImporter::getScopeByIndex(const int &recordNumber) const
{
    // The records within the span's last second still give their voltage: their periods are
    // replayed, and the voltage shown goes with them.
    if (m_currentSecond > m_spanEnd || recordNumber < 0 || recordNumber >= int(m_scopeIndex.size()))
        return {};
    // Back from the effective value to the peak of the sine.
    const double amplitude = M_SQRT2 * m_scopeIndex[size_t(recordNumber)].voltage;
    // Two periods of the record's sine and a lead before each end, so that the period between
    // the first two rising zero crossings is whole.
    QVector<double> values;
    // Makes 2 * 360 + 2 * 10 = 740 values for indices -10 to 729. The rising zero crossings at
    // indices 0, 360 and 720 thus stand at positions 10, 370 and 730.
    values.reserve(2 * RudScopePoints + 2 * RudScopeLead);
    for (int index = -RudScopeLead; index < 2 * RudScopePoints + RudScopeLead; ++index)
        values.append(amplitude * std::sin(2.0 * M_PI * index / RudScopePoints));
    return values;
}

bool RUDImporter::extractNextVoltageScope(
    const int &channel, std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &scope)
{
    // One scope per record: further periods of the same record give false. After a rewind both
    // numbers are -1, so there is no scope until a period has been extracted.
    if (channel != 0 || m_period.recordNumber == m_lastScopeRecord)
        return false;
    // Noted before the values are made, so a record without values is not tried again for its next
    // period.
    m_lastScopeRecord = m_period.recordNumber;
    QVector<double> values = getScopeByIndex(m_lastScopeRecord);
    if (values.isEmpty())
        return false;
    // Volts become steps of 0.001 V. A peak of 230 V is stored as 230000, and the calibration of
    // 0.000001 reads it as 0.23 kV.
    for (double &value : values)
        value *= 1000.0;
    Entries::Results::Space2D::SampleInformationV2 samples;
    samples.setSampleData(values);
    if (!scope)
        scope = std::make_shared<Entries::Results::Space2D::VoltageScopeV1>();
    scope->setSamples(samples);
    scope->setHardwareCorrection(1.0);
    scope->setCalibration(RudKilovoltCalibration);
    // One period of the nominal test-voltage frequency spans RudScopePoints samples.
    scope->setSampleRate(RudScopePoints * infoHeaderDouble(36));
    return true;
}

// Accepts every factor without effect; the pace of the replay follows from how often the caller
// extracts periods.
bool RUDImporter::setReplaySpeedFactor(const int &channel, const double &factor)
{
    Q_UNUSED(channel)
    Q_UNUSED(factor)
    return true;
}

// Goes back to the start of the data, not to the beginning of the replay span.
int RUDImporter::rewindPlayer()
{
    rewindToDataStart();
    return 0;
}

// The end time in seconds of the last period read, or the start of the block after a seek.
double RUDImporter::getActualTimePosition() const
{
    return m_timePosition;
}

// The effective voltage of the record prepared last; a rewind does not reset it.
double RUDImporter::getActualVoltageValue() const
{
    return m_recordVoltage;
}

unsigned int RUDImporter::getCurrentPosition() const
{
    return m_currentSecond;
}

double RUDImporter::getEndTime() const
{
    return m_endTime;
}

// Samples per second with the factor for type 5 already applied, unlike the value of the base
// class.
double RUDImporter::getSampleRate() const
{
    return m_rate;
}

QDateTime RUDImporter::getStartTime() const
{
    return m_startDateTime;
}

unsigned int RUDImporter::getTypeID() const
{
    return m_typeId;
}

QString RUDImporter::getTypeString() const
{
    switch (m_typeId) {
    case 1:
        return QStringLiteral("RUD recorder, epilog version 1");
    case 2:
        return QStringLiteral("RUD recorder, epilog version 2");
    case 3:
        return QStringLiteral("RUD recorder, epilog version 3");
    case 4:
        return QStringLiteral("RUD logger, epilog version 3");
    case 5:
        return QStringLiteral("RUD recorder, fast sampling");
    default:
        return QStringLiteral("undefined");
    }
}

} // namespace CommonDRELM::Importer::Legacy
