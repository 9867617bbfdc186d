/*
 * Turns the cable of the analysed test into a list of points for the test's cable structure entry
 * and publishes the cable length as a context attribute. The constructor opens the entry,
 * subscribes to cable updates and runs the update slot once itself, so later changes take the same
 * path as the first fill. Without an analysis context the object stays idle.
 */
#include "DacAnalysisCableStructureCalculator.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QSet>

#include <cmath>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Analysis::Calculators {

namespace {

// Whole tenths make positions comparable as integers, so nearly equal offsets fall together. The
// cut is toward zero: 12.39 gives 123 and -0.25 gives -2.
qint64 CableStructureTenths(const double value)
{
    return qint64(std::trunc(value * 10.0));
}

} // namespace

DacAnalysisCableStructureCalculator::DacAnalysisCableStructureCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
    QObject *parent)
    : QObject(parent), DacAbstractBaseCalculator(reader, analysisName)
{
    const auto context = getAnalysisContext();
    if (!context)
        return;
    // The entry has to be open before the slot first runs, since the slot returns at once without
    // it. It is named after the test uuid.
    m_cableStructureEntry = OpenCableStructureEntry(context->getTestInformation().getTestUuid());
    connect(context.get(), &DacAnalysisContext::cableUpdated, this,
            &DacAnalysisCableStructureCalculator::onCableModified);
    onCableModified(QString());
}

DacAnalysisCableStructureCalculator::~DacAnalysisCableStructureCalculator() = default;

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DacAnalysisCableStructureCalculator::OpenCableStructureEntry(const QString &name)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        QStringLiteral("drelm_dac_cable_structure"), Bramlet::AppData::CategoryType(5),
        QStringLiteral("vector"), name, QString(), Bramlet::AppData::PersistenceType(2), 1);
}

// With joints at 120.04 and 120.09 and a length of 250.5, the set holds 0, 1200 and 2505. The two
// joints share one tenth, so the result has three pairs at x = 0, 120 and 250.5. Joints at the
// same offset on different cores merge likewise.
QVector<double> DacAnalysisCableStructureCalculator::CableStructurePoints(
    const CommonDRELM::Entries::Cable::CableV1 &cable)
{
    QSet<qint64> tenths{0};
    using CommonDRELM::Entries::Cable::CableCoreV1;
    using CommonDRELM::Entries::Cable::CableJointV1;
    const auto cores = cable.value(CableNames::Cores);
    for (const CableCoreV1 &core : cores) {
        const auto joints = core.value(CableNames::Joints);
        for (const CableJointV1 &joint : joints)
            tenths.insert(CableStructureTenths(joint.value(CableNames::Offset)));
    }
    tenths.insert(CableStructureTenths(cable.value(CableNames::Length)));
    QVector<double> points;
    points.reserve(2 * tenths.size());
    for (const qint64 position : tenths)
        points << double(position) / 10.0 << 0.0;
    return points;
}

// Recomputes everything from the current test content, so the uuid is not needed and the
// constructor can pass an empty string.
void DacAnalysisCableStructureCalculator::onCableModified(QString cableUuid)
{
    Q_UNUSED(cableUuid)
    const auto context = getAnalysisContext();
    if (!context || !m_cableStructureEntry)
        return;
    const DacTestContent content = context->getTestContent();
    QVector<double> points;
    if (!content.isMissing(DacTestContent::Cable)) {
        const CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
        points = CableStructurePoints(cable);
        // Cut to tenths exactly like the end point, so the attribute and the entry agree: a length
        // of 250.57 becomes 250.5 in both.
        const double length = double(CableStructureTenths(cable.value(CableNames::Length))) / 10.0;
        if (const auto appConfig = getAppConfig())
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                                "analysis", "cable_length"),
                length, Bramlet::Notification::AnyUpdatePoint);
    }
    // Also runs when the test has no cable: an empty list then replaces the earlier points, while
    // the length attribute keeps its last value.
    m_cableStructureEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(points), Bramlet::Notification::AnyCreatePoint);
}

} // namespace Analysis::Calculators
