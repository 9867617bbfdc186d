/*
 * Turns the result of the selected shot into a displayed period and appends it to the pulses
 * entry, which the diagram is bound to by name. Selecting a shot and the arrival of a result both
 * lead to showShotPulses(), which publishes the pulses, clears them or remembers the shot until
 * its result comes. The diagram is created apart from this in the monitor callback, so data and
 * diagram meet only in the entry.
 */
#include "DacPulsesDiagram.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "LayoutElements/Analysis/DacAnalysisResultsWidget.h"
#include "ui_DacPulsesDiagram.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QUuid>

namespace ResultNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;
namespace PulsesDisplayedNames = CommonDRELM::Entries::Results::Space2D::DisplayedPropertyNames;

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacPulsesDiagram>
    PulsesDiagramRegistration({QString::fromLatin1(ViewIdentifiers::DacPulsesDiagram)});

const QString PulsesSpecification = QStringLiteral("DrelmDacShotPulsesDiagram");
// The entry publish() appends to and whose name is given to the diagram; the two must be the same
// entry for the pulses to show up.
const QString PulsesEntryName = QStringLiteral("shot_pulses");

// Turns a flag for showing into the text of a flag for hiding: true gives "false". An invalid
// value reads as false and so gives "true", which hides the curve.
QString PulsesHideFlag(const QVariant &shown)
{
    return shown.toBool() ? QStringLiteral("false") : QStringLiteral("true");
}

} // namespace

DacPulsesDiagram::DacPulsesDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Ui::DacPulsesDiagram>())
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacPulsesDiagram")))
{
    ui->setupUi(this);
}

DacPulsesDiagram::~DacPulsesDiagram() = default;

void DacPulsesDiagram::initializeUi()
{
    const auto analysis = getAnalysisContext();
    // Without an analysis context the element stays empty.
    if (!analysis)
        return;
    connect(analysis.get(), &::Analysis::DacAnalysisContext::resultAdded, this,
            &DacPulsesDiagram::onResultAdded);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentShotChanged, this,
            &DacPulsesDiagram::onNewShotUuidSelected);
    StartViewDiagramMonitor(diagramMonitor, this, &DacPulsesDiagram::onDiagramRepositoryCreated);
    // A copy with only the element name replaced, so the results widget gets the other settings of
    // this view without changing its own orientation.
    Shared::Layout::Orientation resultsOrientation = getOrientation();
    resultsOrientation.elementName = QStringLiteral("DacAnalysisResultsWidget");
    ui->verticalLayoutMeasurementResults->addWidget(
        new DacAnalysisResultsWidget(getContext(), resultsOrientation));
    // A shot selected before the view was opened sends no signal any more. The connections are
    // made first, so a result that arrives later is noticed too.
    showShotPulses(getSelectedShotUuid());
}

void DacPulsesDiagram::onNewShotUuidSelected(QString shotUuid)
{
    showShotPulses(shotUuid);
}

// Acts only on the shot being waited for: while A is pending, a result for B is ignored and one
// for A is shown. The check for empty keeps an empty uuid from matching when nothing is pending.
void DacPulsesDiagram::onResultAdded(QString shotUuid, QString)
{
    if (!pendingShotUuid.isEmpty() && shotUuid == pendingShotUuid)
        showShotPulses(shotUuid);
}

// An empty uuid clears the pulses, a shot with a result is shown at once, and a shot without one
// becomes the pending shot. There is at most one of these, as a later selection replaces or clears
// it.
void DacPulsesDiagram::showShotPulses(const QString &shotUuid)
{
    if (shotUuid.isEmpty()) {
        // A result that arrives later belongs to a shot no longer selected.
        pendingShotUuid.clear();
        clearPulses();
        return;
    }
    const auto analysis = getAnalysisContext();
    const auto result = analysis ? analysis->getResultForShot(shotUuid) : nullptr;
    // Also reached without an analysis context. Nothing is published until onResultAdded() reports
    // this shot.
    if (!result) {
        pendingShotUuid = shotUuid;
        return;
    }
    pendingShotUuid.clear();
    refreshInformation(result);
}

void DacPulsesDiagram::refreshInformation(
    const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result)
{
    using namespace CommonDRELM::Entries::Results::Space2D;
    if (!result) {
        MODULE_LOG().warning() << "DacPulsesDiagram::refreshInformation() called with nullptr "
                                  "instance of the dac result";
        return;
    }
    // Data that is missing or of another type becomes an empty PeriodV1, and preProcess() then
    // decides whether it can be used.
    const QVariant stored = result->variant(ResultNames::PeriodData);
    const PeriodV1 periodData =
        stored.canConvert<PeriodV1>() ? stored.value<PeriodV1>() : PeriodV1();
    CommonDRELM::Data::Period period;
    // preProcess() loads the data that postProcess() turns into the display arrays, so the order
    // is fixed. If either fails, the method returns before publishing and the entry stays as it
    // was.
    if (!period.preProcess(periodData, CommonDRELM::GatingDeactivated, false, 0.0, 360.0, false))
        return;
    CommonDRELM::Data::Period::DisplayData display;
    if (!period.postProcess(true, &display, nullptr, CommonDRELM::GatingDeactivated))
        return;
    auto displayed = std::make_shared<DisplayedPeriodV1>();
    displayed->setPhase(display.phases);
    displayed->setSignal(display.signalValues);
    // As the result holds it, missing or not.
    displayed->setVariant(PulsesDisplayedNames::V, result->variant(ResultNames::VoltageSamples));
    // Readers must ask the variant for exactly this shared pointer type; clearPulses() therefore
    // publishes the same one.
    publish(QVariant::fromValue(displayed));
}

// publish() can only append, so the pulses are cleared by adding an empty period as the newest
// element, not by removing the earlier ones.
void DacPulsesDiagram::clearPulses()
{
    publish(QVariant::fromValue(
        std::make_shared<CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1>()));
}

// Without an analysis context or entry the period is dropped without a message.
void DacPulsesDiagram::publish(const QVariant &period)
{
    const auto analysis = getAnalysisContext();
    const auto entry = analysis ? analysis->getMonitoredEntry(PulsesEntryName) : nullptr;
    if (entry)
        entry->getManipulationInterface()->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                                             Bramlet::AppData::parsed, period,
                                                             Bramlet::Notification::AnyCreatePoint);
}

void DacPulsesDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    const auto analysis = getAnalysisContext();
    if (!repository || !analysis || diagram)
        return;
    // Fetched before the diagram is created because its name fills the %NAMEID% placeholder.
    const auto entry = analysis->getMonitoredEntry(PulsesEntryName);
    if (!entry) {
        MODULE_LOG().warning() << "DacPulsesDiagram::onDiagramRepositoryCreated() no shot "
                                  "pulses entry";
        return;
    }
    const ::Analysis::DacTestInformation information = analysis->getTestInformation();
    // The quotes are part of the two hide keys, so that the quoted placeholder as a whole gives
    // way to a bare true or false instead of a string.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%NAMEID%"), entry->getName()},
        {QStringLiteral("\"%HIDE_VOLTAGE%\""), PulsesHideFlag(information.getProperty(0))},
        {QStringLiteral("\"%HIDE_PHASE%\""), PulsesHideFlag(information.getProperty(1))}};
    if (!repository->isSpecificationAvailable(PulsesSpecification)) {
        MODULE_LOG().warning() << "Diagram definition " + PulsesSpecification +
                                      " is not registered";
        return;
    }
    diagram = CreateViewDiagram(repository, this, PulsesSpecification,
                                QUuid::createUuid().toString(), placeholders);
    if (diagram)
        ui->verticalLayoutPulsesDiagram->addWidget(diagram->getWidget());
}

void DacPulsesDiagram::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
