#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntry.h>

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Analysis {

// Where one stored test lives: its storage, the entry and element of its test record, and that
// record itself (may be null).
class DacTestInformation
{
public:
    DacTestInformation() = default;
    DacTestInformation(const QString &storageName, const QString &testEntryUuid,
                       const QString &testUuid, const CommonDRELM::DataEntryPtr &test);
    DacTestInformation(const DacTestInformation &other) = default;
    DacTestInformation &operator=(const DacTestInformation &other) = default;
    virtual ~DacTestInformation();

    QString getStorageName() const { return storageName; }
    QString getTestEntryUuid() const { return testEntryUuid; }
    QString getTestUuid() const { return testUuid; }
    // The test's key in its file's tables and its result entries' name: its uuid.
    QString getTestKey() const { return testUuid; }
    CommonDRELM::DataEntryPtr getTestEntry() const { return test; }

    // A name is empty or the record is missing.
    bool isIncomplete() const;
    // The test's measure mode; 0 for incomplete information.
    CommonDRELM::DAC::DacDeviceMode getMeasureMode() const;
    // Indexes 0 and 1: whether the test is a DAC test (single-sided, external capacitor or
    // double-sided); an invalid value for every other index.
    QVariant getProperty(const int &index) const;

private:
    QString storageName;
    QString testEntryUuid;
    QString testUuid;
    CommonDRELM::DataEntryPtr test;
};

} // namespace Analysis

Q_DECLARE_METATYPE(Analysis::DacTestInformation)
