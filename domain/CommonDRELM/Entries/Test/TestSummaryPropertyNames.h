#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace CommonDRELM::Entries::Test {
class DacStatisticsContainerV1;
class DacTestProcedureEntryV1;
} // namespace CommonDRELM::Entries::Test

// The property names of the test summary and of its procedure steps, with the types their values
// are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Test::TestSummaryPropertyNames {

constexpr EntryPropertyKey<QString> TestRef{"TestRef"};
// Declared as text; the analysis stores its result codes as a list of texts.
constexpr EntryPropertyKey<QStringList> TestResult{"TestResult", StoredDefault<QString>,
                                                   QT_TRANSLATE_NOOP("QObject", "Test Result")};
constexpr EntryPropertyKey<double> U0{"U0"};
// The cable's topology mode id.
constexpr EntryPropertyKey<quint64> Topology{"Topology"};
constexpr EntryPropertyKey<QList<DacTestProcedureEntryV1>> TestProcedureLive{"TestProcedureLive"};
constexpr EntryPropertyKey<QMap<QString, DacStatisticsContainerV1>> Statistics{"Statistics"};

constexpr EntryPropertyKey<QString> CoreName{"CoreName"};
constexpr EntryPropertyKey<double> TargetVoltage{"TargetVoltage"};
constexpr EntryPropertyKey<quint64> Timestamp{"Timestamp"};
constexpr EntryPropertyKey<double> QMax{"QMax"};

} // namespace CommonDRELM::Entries::Test::TestSummaryPropertyNames
