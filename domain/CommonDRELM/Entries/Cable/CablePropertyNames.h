#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace CommonDRELM::Entries::Cable {
class CableCoreV1;
class CableJointV1;
} // namespace CommonDRELM::Entries::Cable

// The properties of the cable, core and joint entries: their stored names, the types their values
// are stored as, the values a new entry holds and their captions; the names are case-sensitive
// and shared by every user of the entries. The cable's rows come first; the three types share
// "Name", "DateOfManufacture" and "Material", and where the core or the joint holds one of them
// otherwise it has a row of its own below, under the same name and type.
namespace CommonDRELM::Entries::Cable::CablePropertyNames {

constexpr EntryPropertyKey<QString> Name{
    "Name", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Cable ID"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Cable/name.png"};
// A new cable was made now.
constexpr EntryPropertyKey<QDateTime> DateOfManufacture{
    "DateOfManufacture", [] { return QVariant(QDateTime::currentDateTimeUtc()); },
    QT_TRANSLATE_NOOP("QObject", "Date of manufacture"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Cable/day_of_manufacture.png"};
// Metres.
constexpr EntryPropertyKey<double> Length{
    "Length", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Length"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Cable/length.png"};
constexpr EntryPropertyKey<QString> Material{
    "Material", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Material"), EntrySearch::Searchable};
// The rated voltages in volts.
constexpr EntryPropertyKey<double> U0{"U0", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "U0"),
                                      EntrySearch::Searchable};
constexpr EntryPropertyKey<double> U{"U", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "U"),
                                     EntrySearch::Searchable};
constexpr EntryPropertyKey<double> Um{"Um", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Um"),
                                      EntrySearch::Searchable};
// The topology's mode id.
constexpr EntryPropertyKey<quint64> Topology{
    "Topology", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Topology"), EntrySearch::Searchable};
constexpr EntryPropertyKey<QList<CableCoreV1>> Cores{
    "Cores", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Cores"), EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> Ancestor{"Ancestor", KeyTypeDefault,
                                             QT_TRANSLATE_NOOP("QObject", "Ancestor")};
// The UUIDs of the cable's TDR calibrations.
constexpr EntryPropertyKey<QStringList> TdrCalibrationRef{
    "TdrCalibrationRef", KeyTypeDefault,
    QT_TRANSLATE_NOOP("QObject", "TDR Calibration References")};
// Metres per microsecond.
constexpr EntryPropertyKey<double> Velocity{
    "Velocity", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Velocity"), EntrySearch::Searchable,
    ":/CommonDRELM/speedometer.png"};

// The core's rows.
namespace Core {
constexpr EntryPropertyKey<QString> Name{"Name", KeyTypeDefault,
                                         QT_TRANSLATE_NOOP3("QObject", "Name", "CableCore")};
} // namespace Core
constexpr EntryPropertyKey<QList<CableJointV1>> Joints{"Joints", KeyTypeDefault,
                                                       QT_TRANSLATE_NOOP("QObject", "Joints")};

// The joint's rows.
constexpr EntryPropertyKey<quint64> Index{"Index", KeyTypeDefault,
                                          QT_TRANSLATE_NOOP("QObject", "Index")};
// Metres from the origin of the cable's length.
constexpr EntryPropertyKey<double> Offset{"Offset", KeyTypeDefault,
                                          QT_TRANSLATE_NOOP("QObject", "Offset")};
namespace Joint {
constexpr EntryPropertyKey<QDateTime> DateOfManufacture{
    "DateOfManufacture", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Date of manufacture"),
    EntrySearch::Searchable};
} // namespace Joint
constexpr EntryPropertyKey<QString> Comment{
    "Comment", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Comment"), EntrySearch::NotSearchable,
    ":/CommonDRELM/Entries/Cable/comment.png"};

} // namespace CommonDRELM::Entries::Cable::CablePropertyNames
