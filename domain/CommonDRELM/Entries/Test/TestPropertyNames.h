#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace CommonDRELM::Entries::Test {
class ConfigurationV1;
class MetaInformationV1;
} // namespace CommonDRELM::Entries::Test

// The property names of the test entry and of its meta information and configuration, with the
// types their values are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Test::TestPropertyNames {

constexpr EntryPropertyKey<MetaInformationV1> MetaData{"MetaData"};
constexpr EntryPropertyKey<ConfigurationV1> Configuration{"Configuration"};
constexpr EntryPropertyKey<QStringList> UsedDevices{"UsedDevices"};
constexpr EntryPropertyKey<QString> MeasureMode{"MeasureMode"};

namespace MetaInformation {
constexpr EntryPropertyKey<QDateTime> Create{"Create"};
constexpr EntryPropertyKey<QDateTime> Start{"Start"};
constexpr EntryPropertyKey<QDateTime> End{"End"};
constexpr EntryPropertyKey<int> Status{"Status"};
constexpr EntryPropertyKey<QString> Comment{"Comment"};
constexpr EntryPropertyKey<QString> InfoText{"InfoText"};
constexpr EntryPropertyKey<int> Flags{"Flags"};
} // namespace MetaInformation

// The UUIDs of the entries the test configuration refers to.
namespace References {
constexpr EntryPropertyKey<QString> CableRef{"CableRef"};
constexpr EntryPropertyKey<QString> LocationRef{"LocationRef"};
constexpr EntryPropertyKey<QString> CustomerRef{"CustomerRef"};
constexpr EntryPropertyKey<QString> TesterRef{"TesterRef"};
constexpr EntryPropertyKey<QString> ProcedureRef{"ProcedureRef"};
} // namespace References

} // namespace CommonDRELM::Entries::Test::TestPropertyNames
