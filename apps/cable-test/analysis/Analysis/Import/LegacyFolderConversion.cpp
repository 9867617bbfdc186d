/*
 * Reads the description files of a legacy folder into sections and converts these into the entries
 * of one import. The two public functions run in that order and share a LegacyFolderFiles struct,
 * which the first fills and the second only reads. Both report through their return value: an
 * empty string means success, any other is the translated text for the operator, with a warning in
 * the log. The conversion stops at the first entry that fails and leaves those before it filled.
 */
#include "LegacyFolderConversion.h"

#include "CableInfoOverrideReader.h"
#include "CableInfoReader.h"
#include "CalibrationReader.h"
#include "LegacyEntryBuilders.h"
#include "TestProcedureReader.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Customer/CustomerPropertyNames.h>
#include <CommonDRELM/Entries/Person/PersonPropertyNames.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>

#include <Shared/Logging/Log.h>

#include <QObject>

namespace Analysis::Import {

namespace {

QString LegacyImportFailureText(const QString &word)
{
    //: Error importing cable data
    return QObject::tr("Error importing %1 data").arg(word);
}

// Logs and returns the same text, so a failing step can be left in one statement.
QString LegacyImportFailure(const QString &word)
{
    const QString text = LegacyImportFailureText(word);
    MODULE_LOG().warning() << "Analysis::Import::convertLegacyFolder() " + text;
    return text;
}

// The override is looked up without the section name, so the general and the installation section
// are merged with the same override values.
LegacySection LegacyMergedSection(const LegacyFolderFiles &files, const char *name)
{
    const LegacySection base = files.cableInfo.value(QLatin1String(name));
    if (!files.hasCableInfoOverride)
        return base;
    const auto isEmptyValue = [](const QVariant &value) { return value.toString().isEmpty(); };
    return Analysis::utils::MergeSection(files.cableInfoOverride.value(QString()), base,
                                         isEmptyValue);
}

} // namespace

QString readLegacyFolderFiles(const LegacyFolderPaths &paths, LegacyFolderFiles &files)
{
    // The table holds references into the arguments, so the loop reads the caller's paths and
    // stores straight into the caller's struct.
    const struct
    {
        const QString &path;
        LegacyReadResult (*read)(const QString &);
        LegacySections &sections;
        const char *warning;
    } steps[] = {
        {paths.calibration, &readCalibrationFile, files.calibration,
         "Error reading calibration file "},
        {paths.cableInfo, &readCableInfoFile, files.cableInfo,
         "Error reading cable information file "},
        {paths.cableInfoOverride, &readCableInfoOverrideFile, files.cableInfoOverride,
         "Error reading cable information override file "},
        {paths.testProcedure, &readTestProcedureFile, files.testProcedure,
         "Error reading test procedure file "},
    };
    // LegacyMergedSection() merges only when this flag is set and otherwise returns the base
    // section unchanged.
    files.hasCableInfoOverride = !paths.cableInfoOverride.isEmpty();
    // Stops at the first file that fails; sections read before it remain in the struct. The
    // address comparison tells the override step from the others, whose path is passed to their
    // reader even when empty.
    for (const auto &step : steps) {
        // A folder without override has no path for it.
        if (step.path.isEmpty() && &step.sections == &files.cableInfoOverride)
            continue;
        const LegacyReadResult result = step.read(step.path);
        if (!result.first) {
            MODULE_LOG().warning() << "Analysis::Import::readLegacyFolderFiles() " +
                                          QLatin1String(step.warning) + step.path;
            return QObject::tr("Error reading file at %1").arg(step.path);
        }
        step.sections = result.second;
    }
    return QString();
}

QString convertLegacyFolder(const LegacyFolderFiles &files, LegacyFolderEntries &entries)
{
    const LegacySection gi = LegacyMergedSection(files, LegacyKeys::GeneralSection);
    const LegacySection inst = LegacyMergedSection(files, LegacyKeys::InstallationSection);
    const LegacySection prc =
        files.testProcedure.value(QLatin1String(LegacyKeys::ProcedureSection));
    const LegacySection cal =
        files.calibration.value(QLatin1String(LegacyKeys::CalibrationSection));

    if (!buildCable(gi, inst, cal, entries.cable)) {
        MODULE_LOG().warning()
            << "Analysis::Import::convertLegacyFolder() Error parsing cable data";
        // Uses the text function alone because the cable failure has just been logged with its own
        // wording.
        return LegacyImportFailureText(QObject::tr("cable"));
    }
    if (!buildLocation(gi, entries.location))
        return LegacyImportFailure(QObject::tr("location"));
    namespace CustomerNames = CommonDRELM::Entries::Customer::CustomerPropertyNames;
    const QString owner = QLatin1String(LegacyKeys::CableOwner);
    // Both properties take the cable owner, and both are attempted before the results are tested.
    const bool described =
        setPropertyFromSection(entries.customer, CustomerNames::Description.name(), gi, owner);
    const bool company =
        setPropertyFromSection(entries.customer, CustomerNames::Company.name(), gi, owner);
    if (!described || !company)
        return LegacyImportFailure(QObject::tr("customer"));
    if (!setPropertyFromSection(entries.tester,
                                CommonDRELM::Entries::Person::PersonPropertyNames::Name.name(), gi,
                                QLatin1String(LegacyKeys::TestEngineer)))
        return LegacyImportFailure(QObject::tr("tester"));
    if (!buildProcedure(gi, prc, entries.procedure))
        return LegacyImportFailure(QObject::tr("procedure"));
    // The meta information has no entry of its own in the result; it travels inside the test, so
    // it must be filled before buildTest() receives it.
    CommonDRELM::Entries::Test::MetaInformationV1 meta;
    if (!buildMetaInformation(gi, meta))
        return LegacyImportFailure(QObject::tr("metadata"));
    // The length is read back from the cable entry, so this has to stay after buildCable(), which
    // parses and sets it.
    const double length =
        entries.cable.value(CommonDRELM::Entries::Cable::CablePropertyNames::Length);
    if (!buildTdrCalibration(cal, length, entries.calibration))
        return LegacyImportFailure(QObject::tr("calibration"));
    if (!buildTest(meta, entries.test)) {
        MODULE_LOG().warning() << "Analysis::Import::convertLegacyFolder() Error building test";
        return QObject::tr("Internal Error");
    }
    return QString();
}

} // namespace Analysis::Import
