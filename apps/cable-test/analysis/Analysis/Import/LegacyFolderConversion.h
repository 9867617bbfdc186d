#pragma once

#include "LegacySections.h"

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

// A legacy measurement folder, read and turned into the seven entries an import stores:
//   LegacyFolderFiles files;
//   QString error = readLegacyFolderFiles(paths, files);      // the four readers
//   if (error.isEmpty()) error = convertLegacyFolder(files, entries);
// Both return the text for the operator, empty on success, and log one warning on failure.
namespace Analysis::Import {

struct LegacyFolderPaths
{
    QString cableInfo;
    QString cableInfoOverride; // empty: the folder has none
    QString testProcedure;
    QString calibration;
};

struct LegacyFolderFiles
{
    LegacySections cableInfo;
    LegacySections cableInfoOverride;
    bool hasCableInfoOverride = false;
    LegacySections testProcedure;
    LegacySections calibration;
};

struct LegacyFolderEntries
{
    CommonDRELM::Entries::Test::TestV1 test;
    CommonDRELM::Entries::Cable::CableV1 cable;
    CommonDRELM::Entries::Customer::CustomerV1 customer;
    CommonDRELM::Entries::Location::LocationV1 location;
    CommonDRELM::Entries::Person::PersonV1 tester;
    CommonDRELM::Entries::Procedure::ProcedureV1 procedure;
    CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 calibration;
};

// Reads the calibration, the cable information, its override (when there is one) and the test
// procedure, in this order; stops at the first file that cannot be read.
QString readLegacyFolderFiles(const LegacyFolderPaths &paths, LegacyFolderFiles &files);

// The override's values replace those of "GeneralInformation" and "GeneralInstallation" unless
// empty; then the cable, location, customer, tester, procedure, meta information, calibration
// and test are filled in this order, stopping at the first that fails.
QString convertLegacyFolder(const LegacyFolderFiles &files, LegacyFolderEntries &entries);

} // namespace Analysis::Import
