/*
 * Creates the data entry for analysis responses of one device at construction and keeps it in a
 * member; nothing is written into it here.
 */
#include "DacLiveReflectionCalculator.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

namespace Analysis::Calculators {

DacLiveReflectionCalculator::DacLiveReflectionCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const QString &deviceIdentification, QObject *parent)
    : QObject(parent), CommonDRELM::Devices::DacDeviceContextVisitor(reader, deviceIdentification)
{
    using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
    // The third argument joins category and version with an underscore: A and B give "A_B". Both
    // are filled in by one arg() call, so a percent sign within the category is not taken for a
    // placeholder.
    m_responseEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacAnalysisResponseV1::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(DacAnalysisResponseV1::Category(),
                                    DacAnalysisResponseV1::Version()),
        getDeviceIdentification(), QString(), Bramlet::AppData::PersistenceType(2), 0);
}

DacLiveReflectionCalculator::~DacLiveReflectionCalculator() = default;

} // namespace Analysis::Calculators
