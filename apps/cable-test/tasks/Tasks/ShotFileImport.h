#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Tasks {

// Reads a recorded shot: the description (".tst", INI) for its damping factor and sample rate,
// the samples (".bin", big-endian doubles without header) scaled to 1024 at the largest
// magnitude, and a synthetic damped reference wave of the same length. False, with a warning,
// for a damping factor outside [0, 1), an unreadable ".bin", a value that is not finite or fewer
// than 3 samples. A trailing incomplete value is dropped.
bool LoadDacRawDataFromSingleFile(const QFileInfo &tstFile, const QFileInfo &binFile,
                                  CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData);

// The elements an import appended, each with its entry.
using ShotImportElements =
    QList<QPair<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>, QString>>;

enum class ShotImportOutcome { Imported, Unreadable, WriteFailed };

// Imports one file pair: appends the raw data, the shot that points to it and the reference
// that ties the shot to the test, adding them to written. A pair that cannot be read writes
// nothing. When an append fails, every element in written (those of the pairs before too) is
// deactivated, as the data repository removes no element, and the import must end.
ShotImportOutcome ImportShotPairIntoStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &shotEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &rawDataEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testShotReferenceEntry,
    const QString &testUuid, const QFileInfo &tstFile, const QFileInfo &binFile,
    ShotImportElements &written);

// One pair on its own: true when it was imported.
bool ImportSingleShotIntoStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &shotEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &rawDataEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testShotReferenceEntry,
    const QString &testUuid, const QFileInfo &tstFile, const QFileInfo &binFile);

} // namespace Tasks
