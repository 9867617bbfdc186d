#pragma once

#include "ImportProperties.h"
#include "LegacyFolderConversion.h"

#include <QStringList>

namespace Analysis::Import {

// A measurement folder of the earlier program: "CableInfo.cbi", "TestProcedure.prc",
// "Calibration.cal", an optional "CableInfo.cbi.override" and as many "*.tst" as "*.bin" shot
// files, at least one "*.tst" without "000kV0" in its name. Error codes: 2 a file is missing,
// 4 the shot file counts differ, 5 the folder is unreadable or has no shot data.
class CorbanetImportProperties : public ImportProperties
{
public:
    explicit CorbanetImportProperties(const QString &path);

    QString getCableInfoFilePath() const;
    QString getCableInfoOverrideFilePath() const;
    QString getTestProcedureFilePath() const;
    QString getCalibrationFilePath() const;
    bool hasCableInfoOverrideFile() const;
    QStringList getShotFileNames() const;

protected:
    void scanSource() override;
    Importer *createImporter() override;

private:
    QStringList shotFileNames;
    LegacyFolderPaths files;
    QStringList tstFiles;
    QStringList binFiles;
};

// Reads the folder's description files into the seven entries and stores them; the shot files
// are imported separately.
class CorbanetImporter : public Importer
{
public:
    // The properties are not owned and must outlive the importer.
    explicit CorbanetImporter(CorbanetImportProperties *properties);

    bool readData() override;
    QString commitTestDataIntoStorage(const StoragePtr &storage) override;
    CommonDRELM::Entries::Test::TestV1 getTest() override;
    CommonDRELM::Entries::Location::LocationV1 getLocation() override;
    QString getErrorString() override;

private:
    QString fail(const QString &text, const QString &warning);

    CorbanetImportProperties *properties;
    LegacyFolderEntries entries;
    bool dataLoaded = false;
    QString errorText;
};

} // namespace Analysis::Import
