#pragma once

#include "DacBaseStatisticsCalculator.h"

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

namespace Utilities {
class NotificationWrapper;
}

namespace Analysis::Calculators {

// The test summary of the measurement running on one device: its own volatile entry named by
// the device identification, the catalogue's current test and cable. A change of the current
// test starts a new summary.
class DacMeasurementStatisticsCalculator : public DacBaseStatisticsCalculator,
                                           public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacMeasurementStatisticsCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                       const QString &deviceIdentification, QObject *parent);
    ~DacMeasurementStatisticsCalculator() override;

    bool needsUpdate() override;
    QString getTestUuid() override;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
    getTestSummaryEntry() override;
    CommonDRELM::Entries::Cable::CableV1 getCable() override;

private:
    void onCurrentTestChanged(const QString &uuid);

    QString m_currentTestUuid;
    const CommonDRELM::Entries::Cable::CableV1 m_emptyCable;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_testSummaryEntry;
    std::shared_ptr<Utilities::NotificationWrapper> m_currentTestWatcher;
};

} // namespace Analysis::Calculators
