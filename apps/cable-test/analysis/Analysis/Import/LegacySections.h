#pragma once

#include <Shared/Helpers/Helpers.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// Files of a measurement folder of the earlier program, read into sections of named values.
// Every reader takes the file's path and returns (success, sections); on failure no sections.
// Values are texts, except the calibration graph (a QVector<double>). Content is not checked
// here: the entry builders (LegacyEntryBuilders.h) refuse what they cannot use.
namespace Analysis::Import {

using LegacySection = QMap<QString, QVariant>;
using LegacySections = QMap<QString, LegacySection>;
using LegacyReadResult = QPair<bool, LegacySections>;

namespace LegacyKeys {
constexpr char VersionSection[] = "VersionInformation";
constexpr char FileVersion[] = "FileVersion";
constexpr char GeneralSection[] = "GeneralInformation";
constexpr char InstallationSection[] = "GeneralInstallation";
constexpr char ProcedureSection[] = "TestProcedure";
constexpr char Procedure[] = "Procedure";
constexpr char CalibrationSection[] = "TDR_Calibration";
constexpr char GraphLength[] = "TDR_graph_length";
constexpr char Graph[] = "TDR_graph";
constexpr char SampleRate[] = "SampleRate[Hz]";
constexpr char Gain[] = "Gain";
constexpr char Velocity[] = "SignalVelocity[m/us]";
constexpr char CableNumber[] = "CableNumber";
constexpr char InstallationYear[] = "InstallationYear";
constexpr char CableLength[] = "CableLength[m]";
constexpr char U0Rms[] = "U0_RMS[kV]";
constexpr char CableConfiguration[] = "CableConfiguration";
constexpr char Location[] = "Location";
constexpr char SubstationNearEnd[] = "SubstationNearEnd";
constexpr char SubstationFarEnd[] = "SubstationFarEnd";
constexpr char Comments[] = "Comments";
constexpr char TestDate[] = "TestDate";
constexpr char CableOwner[] = "CableOwner";
constexpr char TestEngineer[] = "TestEngineer";
} // namespace LegacyKeys

// The separator of the files' "key=value" lines.
QRegExp LegacyIniSeparator();
// The parsed hash as ordered sections.
LegacySections ToLegacySections(const Shared::IniSections &sections);
// One debug line per section header and per key, "key = value".
void LogLegacySections(const LegacySections &sections);

} // namespace Analysis::Import
