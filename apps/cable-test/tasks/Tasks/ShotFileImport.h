#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>

#include <QFileInfo>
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

// Imports one file pair: appends the raw data, the shot that points to it and the reference
// that ties the shot to the test. False when the pair cannot be read or an append fails; then
// the elements appended before are deactivated, so no partial shot stays visible.
bool ImportSingleShotIntoStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &shotEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &rawDataEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testShotReferenceEntry,
    const QString &testUuid, const QFileInfo &tstFile, const QFileInfo &binFile);

} // namespace Tasks
