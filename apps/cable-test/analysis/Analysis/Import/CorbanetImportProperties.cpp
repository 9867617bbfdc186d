/*
 * Checks that a measurement folder holds the expected description and shot files, then turns the
 * description files into storage entries. The scan runs in the constructor and leaves its result
 * as an error code and text in the base class, next to the file paths found here. The base class
 * creates the importer through createImporter(), and the importer reads those paths back through a
 * plain pointer to the properties. readData() has to succeed before commitTestDataIntoStorage(),
 * which writes the entries in dependency order and links them by uuid.
 */
#include "CorbanetImportProperties.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Logging/Log.h>

#include <QDir>
#include <QObject>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Analysis::Import {

namespace {

// Works on a copy of the folder because setting filters and sorting modifies the QDir. Unsorted
// returns the names in the order the file system gives, so equal positions in two lists do not
// mean matching files.
QStringList CorbanetShotFiles(const QDir &folder, const QString &pattern)
{
    QDir listing(folder);
    listing.setNameFilters({pattern});
    listing.setFilter(QDir::Files);
    listing.setSorting(QDir::Unsorted | QDir::IgnoreCase);
    return listing.entryList();
}

} // namespace

CorbanetImportProperties::CorbanetImportProperties(const QString &path) : ImportProperties(path)
{
    // An empty path skips the scan, so the error code keeps its initial 0 and isValid() returns
    // true; readData() therefore tests the path as well.
    if (!path.isEmpty())
        scanSource();
}

void CorbanetImportProperties::scanSource()
{
    const QDir folder(getPath());
    if (!folder.exists() || !folder.isReadable()) {
        setError(5, QObject::tr("Can not read directory %1").arg(folder.absolutePath()));
        return;
    }
    const struct
    {
        const char *name;
        QString *path;
    } required[] = {{"CableInfo.cbi", &files.cableInfo},
                    {"TestProcedure.prc", &files.testProcedure},
                    {"Calibration.cal", &files.calibration}};
    // Stops at the first missing file, with the paths found before it already stored. Absolute
    // paths keep later reads independent of a change of the working directory.
    for (const auto &file : required) {
        const QString name = QString::fromLatin1(file.name);
        if (!QFileInfo(folder.filePath(name)).isFile()) {
            setError(2, QObject::tr("%1 does not exist in %2!").arg(name, getPath()));
            return;
        }
        *file.path = QFileInfo(folder.filePath(name)).absoluteFilePath();
    }
    // A missing override is no error: its path stays empty, which readLegacyFolderFiles() takes as
    // the sign to skip that step.
    const QFileInfo override(folder.filePath(QStringLiteral("CableInfo.cbi.override")));
    if (override.isFile())
        files.cableInfoOverride = override.absoluteFilePath();

    const QString tstPattern = QStringLiteral("*.tst");
    const QString binPattern = QStringLiteral("*.bin");
    tstFiles = CorbanetShotFiles(folder, tstPattern);
    if (tstFiles.isEmpty()) {
        setError(2, QObject::tr("No %1 file found.").arg(tstPattern));
        return;
    }
    binFiles = CorbanetShotFiles(folder, binPattern);
    if (binFiles.isEmpty()) {
        setError(2, QObject::tr("No %1 file found.").arg(binPattern));
        return;
    }
    // The counts are compared before the "000kV0" names are dropped: three "*.tst" files, one of
    // them with "000kV0" in its name, need three "*.bin" files and give two shot names.
    if (tstFiles.size() != binFiles.size()) {
        setError(4, QObject::tr("Count for '*.tst' or '*.bin' files different!"));
        return;
    }
    for (const QString &name : qAsConst(tstFiles))
        if (!name.contains(QLatin1String("000kV0")))
            shotFileNames << name;
    if (shotFileNames.isEmpty())
        setError(5, QObject::tr("No shot data found in directory!"));
    else
        setError(0, QString());
}

Importer *CorbanetImportProperties::createImporter()
{
    return new CorbanetImporter(this);
}

QString CorbanetImportProperties::getCableInfoFilePath() const
{
    return files.cableInfo;
}

QString CorbanetImportProperties::getCableInfoOverrideFilePath() const
{
    return files.cableInfoOverride;
}

QString CorbanetImportProperties::getTestProcedureFilePath() const
{
    return files.testProcedure;
}

QString CorbanetImportProperties::getCalibrationFilePath() const
{
    return files.calibration;
}

bool CorbanetImportProperties::hasCableInfoOverrideFile() const
{
    return !files.cableInfoOverride.isEmpty();
}

// Bare file names without the folder; getPath() gives the directory they belong to.
QStringList CorbanetImportProperties::getShotFileNames() const
{
    return shotFileNames;
}

CorbanetImporter::CorbanetImporter(CorbanetImportProperties *properties) : properties(properties)
{}

// Returns an empty string so that a caller with a QString result can report and leave in one
// statement. The first text is for the operator, the second for the log.
QString CorbanetImporter::fail(const QString &text, const QString &warning)
{
    errorText = text;
    MODULE_LOG().warning() << warning;
    return QString();
}

bool CorbanetImporter::readData()
{
    if (!properties) {
        fail(QObject::tr("Internal Error"),
             QStringLiteral("CorbanetImporter was initialized with nullptr for properties"));
        return false;
    }
    if (!properties->isValid() || properties->getPath().isEmpty()) {
        fail(QObject::tr("Internal Error"),
             QStringLiteral("CorbanetImporter was initialized with invalid properties"));
        return false;
    }
    LegacyFolderPaths paths;
    paths.cableInfo = properties->getCableInfoFilePath();
    paths.cableInfoOverride = properties->getCableInfoOverrideFilePath();
    paths.testProcedure = properties->getTestProcedureFilePath();
    paths.calibration = properties->getCalibrationFilePath();
    LegacyFolderFiles files;
    QString error = readLegacyFolderFiles(paths, files);
    // An empty error string means success, so the conversion runs only after reading has
    // succeeded. On failure the text of the step that stopped is kept for getErrorString().
    if (error.isEmpty())
        error = convertLegacyFolder(files, entries);
    errorText = error;
    dataLoaded = dataLoaded || error.isEmpty();
    return error.isEmpty();
}

QString CorbanetImporter::commitTestDataIntoStorage(const StoragePtr &storage)
{
    if (!dataLoaded || !storage) {
        MODULE_LOG().warning()
            << "CorbanetImporter::commitTestDataIntoStorage() No test data loaded";
        return QString();
    }
    // The calibration is stored first because the cable refers to it by uuid.
    const QString calibrationUuid = utils::AppendEntryToStorage(storage, entries.calibration);
    if (calibrationUuid.isEmpty())
        return fail(QObject::tr("Error saving tdr calibration"),
                    QStringLiteral("CorbanetImporter::commitTestDataIntoStorage() Error saving "
                                   "tdr calibration"));
    entries.cable.setValue(CableNames::TdrCalibrationRef, QStringList{calibrationUuid});

    QStringList uuids{utils::AppendEntryToStorage(storage, entries.cable)};
    // Each append from here on runs only if the one before it returned a uuid. If the customer
    // fails, the list is the cable uuid and an empty string, and the later entries are not
    // attempted. The test below catches this by the size of 2, and a failing procedure, the fifth
    // entry, by its empty last uuid.
    if (!uuids.last().isEmpty())
        uuids << utils::AppendEntryToStorage(storage, entries.customer);
    if (!uuids.last().isEmpty())
        uuids << utils::AppendEntryToStorage(storage, entries.location);
    if (!uuids.last().isEmpty())
        uuids << utils::AppendEntryToStorage(storage, entries.tester);
    if (!uuids.last().isEmpty())
        uuids << utils::AppendEntryToStorage(storage, entries.procedure);
    if (uuids.size() != 5 || uuids.last().isEmpty())
        return fail(QObject::tr("Error saving test configuration"),
                    QStringLiteral("CorbanetImporter::commitTestDataIntoStorage() failed to "
                                   "build configuration"));
    CommonDRELM::Entries::Test::ConfigurationV1 configuration;
    namespace References = CommonDRELM::Entries::Test::TestPropertyNames::References;
    // The indexes follow the append order above; changing one without the other would link the
    // wrong entries.
    configuration.setValue(References::CableRef, uuids[0]);
    configuration.setValue(References::CustomerRef, uuids[1]);
    configuration.setValue(References::LocationRef, uuids[2]);
    configuration.setValue(References::TesterRef, uuids[3]);
    configuration.setValue(References::ProcedureRef, uuids[4]);
    entries.test.setValue(CommonDRELM::Entries::Test::TestPropertyNames::Configuration,
                          configuration);

    const QString testUuid = utils::AppendEntryToStorage(storage, entries.test);
    if (testUuid.isEmpty())
        return fail(QObject::tr("Error saving test"),
                    QStringLiteral("CorbanetImporter::commitTestData() Error saving test"));
    return testUuid;
}

// The configuration references are present only after commitTestDataIntoStorage() has set them.
CommonDRELM::Entries::Test::TestV1 CorbanetImporter::getTest()
{
    return entries.test;
}

CommonDRELM::Entries::Location::LocationV1 CorbanetImporter::getLocation()
{
    return entries.location;
}

QString CorbanetImporter::getErrorString()
{
    return errorText;
}

} // namespace Analysis::Import
