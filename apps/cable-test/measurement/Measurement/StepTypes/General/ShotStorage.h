#pragma once

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Measurement::StepTypes::General {

class DacRequestDataHandler;

// The storing of the shots of a data request step. Keeps the entries it stored into, found again
// when the device or the catalogue's entries change, and the last shot's elements, which a
// repeat overwrites.
class ShotStorage
{
public:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

    explicit ShotStorage(DacRequestDataHandler &step);
    ~ShotStorage();
    ShotStorage(const ShotStorage &) = delete;
    ShotStorage &operator=(const ShotStorage &) = delete;

    // Stores the shot whose raw data the retrieval left under the identifier: raw data, shot,
    // link to the current test and analysis result for a high-voltage shot (into the current
    // measurement file), raw data and shot into volatile entries of the device otherwise. The
    // shot element's identifier; empty when nothing was stored.
    QString store(const QString &dataIdentifier);
    // The saved PD calibrations of the device whose shot was stored last.
    QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1> pdCalibrations() const;

private:
    class ElementGroup;
    struct Record;

    // The stages of store, in their order; each false ends the storing.
    bool findShotSources(const QString &device);
    bool readShotRawData(const QString &dataIdentifier, Record &record);
    bool chooseShotEntries(Record &record);
    bool makeShot(Record &record);
    void applyPdCalibrations(Record &record);
    bool storeShotElements(Record &record);
    bool storeShotResult(Record &record);

    QString readDeviceText(const QStringList &elements) const;
    EntryPtr entryByIdentifierAttribute(const EntryPtr &current, const QString &category) const;
    EntryPtr volatileDeviceEntry(const EntryPtr &current, const QString &classification,
                                 const QString &deviceIdentification) const;

    DacRequestDataHandler &m_step;
    EntryPtr m_testShotReferenceEntry;
    EntryPtr m_shotEntry;
    EntryPtr m_rawDataEntry;
    EntryPtr m_rawDataSourceEntry;
    EntryPtr m_deviceEntry;
    EntryPtr m_pdCalibrationEntry;
    // The live result entry of the device; the measurement file's result entry.
    EntryPtr m_resultEntry;
    EntryPtr m_storedResultEntry;
    QHash<QString, QString> m_lastElementIdentifiers;
};

} // namespace Measurement::StepTypes::General
