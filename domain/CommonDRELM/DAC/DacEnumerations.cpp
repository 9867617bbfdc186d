#include "CommonDRELM/DAC/DacEnumerations.h"

#include <QObject>
#include <QVector>

#include <iterator>
#include <limits>

namespace CommonDRELM::DAC::utils {
namespace {

template<typename Value, typename Id> struct DacEnumerationRow
{
    Value value;
    Id id;
    QString key;
};

using TopologyRow = DacEnumerationRow<DacCableTopology, unsigned long long>;
using ProcedureTypeRow = DacEnumerationRow<DacProcedureType, quint8>;

const QVector<TopologyRow> &TopologyRows()
{
    static const QVector<TopologyRow> rows{
        {OnePhaseSingleCore, 0, QStringLiteral("one_phase_single_core")},
        {OnePhaseSingleCoreAlternative, 1, QStringLiteral("one_phase_single_core")},
        {ThreePhaseSingleCore, 2, QStringLiteral("three_phase_single_core")},
        {ThreeCore, 3, QStringLiteral("three_core")}};
    return rows;
}

const QVector<ProcedureTypeRow> &ProcedureTypeRows()
{
    static const QVector<ProcedureTypeRow> rows{
        {AbsoluteVoltageLevel, 0, QStringLiteral("absolute")},
        {RelativeVoltageLevel, 1, QStringLiteral("relative")}};
    return rows;
}

// Translators run at call time, so the text follows the language.
const QVector<DacEnumerationValueInfo> &TopologyInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("one_phase_single_core"), QIcon(),
         [] { return QObject::tr("Single-phase single-core"); }},
        {QStringLiteral("three_phase_single_core"), QIcon(),
         [] { return QObject::tr("Three-phase single-core"); }},
        {QStringLiteral("three_core"), QIcon(), [] { return QObject::tr("Three-core"); }}};
    return infos;
}

const QVector<DacEnumerationValueInfo> &ProcedureTypeInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("relative"), QIcon(), [] { return QObject::tr("Relative Voltage Level"); }},
        {QStringLiteral("absolute"), QIcon(),
         [] { return QObject::tr("Absolute Voltage Level"); }}};
    return infos;
}

template<typename Row, typename Match>
const Row *FindDacEnumerationRow(const QVector<Row> &rows, const Match &match)
{
    for (const Row &row : rows)
        if (match(row))
            return &row;
    return nullptr;
}

template<typename Row, typename Result, typename Match, typename Pick>
Result ConvertDacEnumeration(const QVector<Row> &rows, const Match &match, const Pick &pick,
                             const Result &notFound)
{
    const Row *row = FindDacEnumerationRow(rows, match);
    return row ? pick(*row) : notFound;
}

bool FindDacEnumerationInfo(const QVector<DacEnumerationValueInfo> &infos, const QString &key,
                            DacEnumerationValueInfo &info)
{
    const auto *found = FindDacEnumerationRow(
        infos, [&key](const DacEnumerationValueInfo &row) { return row.name == key; });
    if (!found)
        return false;
    info = *found;
    return true;
}

template<typename Row> QStringList DacEnumerationKeys(const QVector<Row> &rows)
{
    QStringList keys;
    for (const Row &row : rows)
        keys.append(row.key);
    return keys;
}

constexpr unsigned long long TopologyIdNotFound = std::numeric_limits<unsigned long long>::max();

} // namespace

QString ConvertDacCableTopologyIdToString(const unsigned long long &modeId)
{
    return ConvertDacEnumeration(
        TopologyRows(), [&](const TopologyRow &row) { return row.id == modeId; },
        [](const TopologyRow &row) { return row.key; }, QString());
}

DacCableTopology ConvertModeIdToDacCableTopology(const unsigned long long &modeId)
{
    return ConvertDacEnumeration(
        TopologyRows(), [&](const TopologyRow &row) { return row.id == modeId; },
        [](const TopologyRow &row) { return row.value; }, DacCableTopology(0));
}

unsigned long long ConvertStringToDacCableTopologyId(const QString &key)
{
    return ConvertDacEnumeration(
        TopologyRows(), [&](const TopologyRow &row) { return row.key == key; },
        [](const TopologyRow &row) { return row.id; }, TopologyIdNotFound);
}

bool ConvertStringToDacCableTopologyInfo(const QString &key, DacEnumerationValueInfo &info)
{
    return FindDacEnumerationInfo(TopologyInfos(), key, info);
}

QStringList GetDacCableTopologyStrings()
{
    return DacEnumerationKeys(TopologyRows());
}

DacProcedureType ConvertStringToDacProcedureType(const QString &key)
{
    return ConvertDacEnumeration(
        ProcedureTypeRows(), [&](const ProcedureTypeRow &row) { return row.key == key; },
        [](const ProcedureTypeRow &row) { return row.value; }, DacProcedureType(0));
}

bool ConvertStringToDacProcedureTypeInfo(const QString &key, DacEnumerationValueInfo &info)
{
    return FindDacEnumerationInfo(ProcedureTypeInfos(), key, info);
}

QStringList GetDacProcedureTypeStrings()
{
    return DacEnumerationKeys(ProcedureTypeRows());
}

namespace {

const char *const cDacDeviceModeNames[] = {"dac_mode", "vlf_mode", "leakage_current_mode",
                                           "two_side_mode", "dac_extC_mode"};

} // namespace

QString ConvertDacDeviceModeIdToString(const quint8 &modeId)
{
    if (modeId >= std::size(cDacDeviceModeNames))
        return QString();
    return QString::fromLatin1(cDacDeviceModeNames[modeId]);
}

quint8 ConvertStringToDacDeviceModeId(const QString &name)
{
    for (quint8 id = 0; id < std::size(cDacDeviceModeNames); ++id)
        if (name == QLatin1String(cDacDeviceModeNames[id]))
            return id;
    return 255;
}

} // namespace CommonDRELM::DAC::utils
