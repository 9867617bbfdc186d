/*
 * Builds a column of diagrams, one per named core of the analysed cable, and shows or hides them
 * as the selected core changes. The constructor makes the heading and an empty layout, then waits
 * for the diagram repository through a monitor. Once the repository is reported as created, the
 * handler reads the cores from the analysis context and stores each diagram in a hash under its
 * core name. The selection handler works on that hash alone, so a selection made before the
 * diagrams exist has to be applied again afterwards.
 */
#include "DacTestProcedureOverview.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "ProcedureIdentifiers.h"

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements::Analysis {

namespace {

// Nothing reads this object; constructing it during static initialisation is what makes the
// element available under its identifier, so it must stay.
const Shared::Layout::LayoutElementSelfRegistration<DacTestProcedureOverview>
    ProcedureOverviewRegistration({QString::fromLatin1(Identifiers::DacTestProcedureOverview)});

// Has to match the name under which the specification is registered. On a mismatch the
// availability check below returns early, and only the heading shows.
const QString ProcedureOverviewSpecificationId =
    QStringLiteral("DrelmDacAdvancedMeasurementModeTestProcedure");

} // namespace

DacTestProcedureOverview::DacTestProcedureOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , diagramRepositoryMonitor(
          new Utilities::Diagrams::DiagramRepositoryMonitor(QString()),
          [](Utilities::Diagrams::DiagramRepositoryMonitor *monitor) { monitor->deleteLater(); })
{
    // A name that is already set is kept; this one is only the fallback.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Analysis__DacTestProcedureOverview"));
    resize(288, 166);
    gridLayoutContent = new QGridLayout(this);
    gridLayoutContent->setObjectName(QStringLiteral("gridLayoutContent"));
    gridLayoutContent->setContentsMargins(0, 0, 0, 0);
    labelProcedureOverview = new QLabel(this);
    labelProcedureOverview->setObjectName(QStringLiteral("labelProcedureOverview"));
    QFont font;
    font.setPointSize(10);
    font.setWeight(75);
    labelProcedureOverview->setFont(font);
    gridLayoutContent->addWidget(labelProcedureOverview, 0, 0);
    verticalLayoutProcedureOverview = new QVBoxLayout();
    verticalLayoutProcedureOverview->setObjectName(
        QStringLiteral("verticalLayoutProcedureOverview"));
    gridLayoutContent->addLayout(verticalLayoutProcedureOverview, 1, 0);
    // The heading row keeps a stretch of 0, so spare height goes to the diagrams in row 1.
    gridLayoutContent->setRowStretch(1, 1);
    retranslateUi();

    // Without an analysis context only the heading shows.
    if (!hasAnalysisContext())
        return;
    // Until the diagrams exist the hash is empty and this handler has no effect.
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged,
            this, &DacTestProcedureOverview::onCableCoreNameChanged);
    connect(diagramRepositoryMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacTestProcedureOverview::onDiagramRepositoryCreated);
    // Comes after the connect, so that a status reported during initialisation still reaches the
    // handler.
    diagramRepositoryMonitor->initializeDiagramRepositoryMonitor(getContext());
}

DacTestProcedureOverview::~DacTestProcedureOverview() = default;

// Returns a copy of the hash that shares the diagram objects. It is empty until the repository has
// been created.
QHash<QString, Shared::Diagrams::Interfaces::DiagramInterfacePtr>
DacTestProcedureOverview::getDiagrams() const
{
    return diagrams;
}

void DacTestProcedureOverview::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            diagramRepositoryMonitor->getRepository());
    const auto analysis = getAnalysisContext();
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created || !repository ||
        !analysis)
        return;
    // The name of this entry goes into each diagram's placeholders, so without the entry no
    // diagram is created.
    const auto summary = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
    if (!summary) {
        MODULE_LOG().warning() << "DacTestProcedureOverview::onDiagramRepositoryCreated() could "
                                  "not retrieve the test summary "
                               << "entry instance";
        return;
    }
    if (!repository->isSpecificationAvailable(ProcedureOverviewSpecificationId))
        return;
    using CommonDRELM::Entries::Cable::CableCoreV1;
    const auto cores = analysis->getTestContent().getCable().value(CableNames::Cores);
    for (const CableCoreV1 &core : cores) {
        const QString name = core.value(CableNames::Name);
        // The name is both the hash key and the phase selection of the diagram, so a core without
        // one is skipped.
        if (name.isEmpty())
            continue;
        const QMap<QString, QString> placeholders{
            {QStringLiteral("%NAME_ID%"), summary->getName()},
            {QStringLiteral("%PHASE_SELECTION%"), QStringLiteral("%1").arg(name)},
            {QStringLiteral("%TITLE_VISIBLE%"), QStringLiteral("true")}};
        // The fresh UUID gives each core's diagram its own instance identifier, although all of
        // them share one specification.
        const auto diagram = repository->createDiagram(
            this, ProcedureOverviewSpecificationId, QUuid::createUuid().toString(), placeholders);
        if (!diagram)
            continue;
        if (QWidget *widget = diagram->getWidget())
            verticalLayoutProcedureOverview->addWidget(widget);
        // A diagram without a widget is stored too, which is why the selection handler tests the
        // widget again.
        diagrams.insert(name, diagram);
    }
    // A core selected before the diagrams were there counts as well.
    onCableCoreNameChanged(getCurrentCableCoreName());
}

// With diagrams for L1, L2 and L3, the name L2 leaves one visible and hides two. An empty name
// shows all three, and a name without a diagram hides all three.
void DacTestProcedureOverview::onCableCoreNameChanged(const QString &coreName)
{
    for (auto diagram = diagrams.cbegin(); diagram != diagrams.cend(); ++diagram)
        if (QWidget *widget = diagram.value()->getWidget())
            widget->setVisible(coreName.isEmpty() || diagram.key() == coreName);
}

void DacTestProcedureOverview::retranslateUi()
{
    labelProcedureOverview->setText(QCoreApplication::translate(
        "LayoutElements::Analysis::DacTestProcedureOverview", "Test Procedure overview"));
}

} // namespace LayoutElements::Analysis
