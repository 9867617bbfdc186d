#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/Importer/ImporterInterface.h>
#include <CommonDRELM/Importer/Legacy/RUDFile.h>

#include <QDateTime>
#include <QString>

#include <vector>

namespace CommonDRELM::Importer::Legacy {

// Replays a legacy RUD recording through the replay-source interface: one PD period per period
// of the test voltage and one synthesised voltage scope per record. A RUD file has channel 0
// only; positions and spans are whole seconds from the start of the recording. The headers are
// checked and the whole file indexed on construction; every count read from the file is checked
// against the buffers before it is used.
class TRASTOR_EXPORT RUDImporter : public RUDFile, public ImporterInterface
{
public:
    // One delivered period; the four arrays belong to the caller.
    struct LdsPeriodDat
    {
        qint64 startSample = 0;
        qint64 endSample = 0;
        qint32 recordNumber = -1;
        qint32 periodNumber = 0;
        qint32 positiveCount = 0;
        qint32 negativeCount = 0;
        qint32 pulseCount = 0;
        qint32 periodLength = 0;
        qint16 *phaseIndices = nullptr;
        double *phases = nullptr;
        double *charges = nullptr;
        double *voltages = nullptr;
        double duration = 0.0;
        double voltage = 0.0;
    };

    // Results of getLdsPeriodResult.
    enum PeriodResult : int {
        EmptyRecord = 0,
        Period = 1,
        PausePeriod = 2,
        InvalidRecord = -1,
        NoFurtherBlock = 101
    };

    explicit RUDImporter(const QString &path);
    RUDImporter(std::unique_ptr<QIODevice> device, const QString &name);
    ~RUDImporter() override;

    bool parseReplayFile() override;
    bool hasValidHandle() const override;
    bool getCurrentPosition(const int &channel, unsigned int &position) const override;
    bool getReplaySpan(const int &channel, Shared::Interval<unsigned int> &span) const override;
    bool setReplaySpan(const int &channel, const Shared::Interval<unsigned int> &span) override;
    bool extractNextPeriod(const int &channel,
                           std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period) override;
    bool extractNextVoltageScope(
        const int &channel,
        std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &scope) override;
    bool setReplaySpeedFactor(const int &channel, const double &factor) override;

    bool containsValidStructure() const;
    // The records that parseReplayFile skipped as damaged; the replay leaves them out.
    int getDamagedRecordCount() const;
    // The caller's arrays must hold MaximumBlockPulses values.
    int getLdsPeriodResult(LdsPeriodDat &period);
    int rewindPlayer();
    double getActualTimePosition() const;
    double getActualVoltageValue() const;
    unsigned int getCurrentPosition() const;
    double getEndTime() const;
    // The effective rate: the file's, times 3.6 for device type 5.
    double getSampleRate() const;
    QDateTime getStartTime() const;
    unsigned int getTypeID() const;
    QString getTypeString() const;

private:
    struct SeekEntry
    {
        qint32 blockCount = 0;
        qint32 dataOffset = 0;
        qint32 recordCounter = 0;
        float time = 0.0F;
    };
    struct ScopeEntry
    {
        double time = 0.0;
        double voltage = 0.0;
    };
    struct RUD_PERIODINDEX
    {
        quint16 periodNumber = 0;
        quint16 periodLength = 0;
        quint16 firstPulse = 0;
        quint16 pulseCount = 0;
    };
    // A record's pulses in the block arrays.
    struct RUD_PDRESULTS
    {
        const qint16 *samplePositions = nullptr;
        const qint16 *rawCharges = nullptr;
        const qint16 *rawVoltages = nullptr;
    };
    struct PulseArrays
    {
        std::vector<qint16> phaseIndices;
        std::vector<double> phases;
        std::vector<double> charges;
        std::vector<double> voltages;
        void allocate();
    };

    void initialize(const QString &name);
    int openRUD();
    bool checkEpilogType();
    bool checkEpilogV1();
    bool checkEpilogV2();
    bool checkEpilogV3();
    bool checkEpilog(const int &size, const QList<QByteArray> &tags);
    void normaliseEpilog(const QByteArray &epilog);
    void checkRUD();
    int validateInternals();
    void rewindToDataStart();
    bool rewindToFileStart();
    int readBlock();
    int prepareBlock();
    void evaluateBlock(const RUD_INFOSTRUCT &record);
    // Points the buffer at the block arrays from offset on; gives the record's pulse count.
    int LDAT_SetBuffer(const int &offset, RUD_PDRESULTS &buffer) const;
    void LDAT_BlockIndexConvert(const RUD_INFOSTRUCT &record, const qint16 *positions,
                                const int &count, const int &periodLength, qint16 *phaseIndices);
    // -2 when the index is beyond the period index, else 0.
    int LDAT_GetPeriodIndexItem(const int &index, RUD_PERIODINDEX &item) const;
    void LDAT_IndexToPhaseVal(const qint16 *phaseIndices, const int &count, const int &periodLength,
                              double *phases) const;
    void LDAT_LogScalePD(const qint16 *raw, const int &count, const double &scale,
                         double *charges) const;
    void LDAT_ScaleU(const qint16 *raw, const int &count, const double &scale,
                     double *voltages) const;
    void checkPeriode();
    int getLdsPeriodData(LdsPeriodDat &period);
    void resetLdsPeriodData(LdsPeriodDat &period) const;
    int nextPeriod(LdsPeriodDat &period, bool *recordPrepared);
    int parseLdsPeriodResult(LdsPeriodDat &period);
    bool seek(const unsigned int &second);
    bool seekDataPosition(const SeekEntry &entry);
    bool finished() const;
    QVector<double> getScopeByIndex(const int &recordNumber) const;
    double getMaxVoltageInputRatio(const int &inputRangeIndex) const;
    // The signed table value of a raw charge times the scale; false outside the table.
    bool calcChargeVal(const int &raw, const double &scale, double &value) const;
    // The signed table value of a raw charge: 0, or -1 outside the table.
    int logTrans(const int &raw, double &value) const;
    void attachPeriodArrays(LdsPeriodDat &period);

    QString m_path;
    bool m_validStructure = false;
    unsigned int m_typeId = 0;
    int m_chargeTableSize = 0;
    std::vector<double> m_chargeTable;
    double m_rate = RUDLayout::DefaultSampleRate;
    qint64 m_dataStart = RUDLayout::DataStart;
    qint64 m_epilogStart = 0;

    std::vector<SeekEntry> m_seekIndex;
    std::vector<ScopeEntry> m_scopeIndex;
    double m_endTime = 0.0;

    double m_timePosition = 0.0;
    quint32 m_currentSecond = 0;
    quint32 m_spanBegin = 0;
    quint32 m_spanEnd = 0;
    qint64 m_sampleCounter = 0;
    qint32 m_recordCounter = 0;
    qint32 m_currentRecordNumber = -1;
    qint32 m_blockCount = 0;
    qint32 m_dataOffset = 0;
    int m_periodInRecord = 0;
    bool m_readBlock = true;
    bool m_prepareRecord = false;
    int m_recordResult = EmptyRecord;
    int m_skippedRecords = 0;
    int m_damagedRecords = 0;
    qint32 m_lastScopeRecord = -1;
    QDateTime m_startDateTime;

    // The current record, converted.
    double m_voltageScale = 0.0;
    double m_chargeScale = 0.0;
    double m_recordVoltage = 0.0;
    double m_recordThreshold = 0.0;
    int m_recordPeriodLength = 0;
    int m_recordPulseCount = 0;
    std::vector<RUD_PERIODINDEX> m_periodIndex;
    PulseArrays m_recordPulses;

    // The period handed to extractNextPeriod.
    PulseArrays m_periodPulses;
    LdsPeriodDat m_period;
};

} // namespace CommonDRELM::Importer::Legacy
