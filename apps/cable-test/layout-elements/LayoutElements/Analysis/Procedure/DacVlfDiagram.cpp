/*
 * Shows two diagrams of the same specification below each other, one for the whole measurement and
 * one for its details. The constructor lays out two headings, each followed by an empty layout,
 * and starts the repository monitor. When the repository is created, the handler calls one helper
 * twice, with a different entry key, symbol style and target layout. The helper looks up the
 * entry, fills the placeholders and places the widget. Its guards against a missing repository or
 * context sit in the handler, so the helper must not be called from elsewhere without them.
 */
#include "DacVlfDiagram.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "ProcedureIdentifiers.h"

#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QCoreApplication>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace LayoutElements::Analysis {

namespace {

// Constructed during static initialisation for its side effect alone: it offers the class under
// the identifier that layouts name.
const Shared::Layout::LayoutElementSelfRegistration<DacVlfDiagram>
    VlfDiagramRegistration({QString::fromLatin1(Identifiers::DacVlfDiagram)});

const QString VlfDiagramSpecificationId = QStringLiteral("DrelmDacAnalysisVlfVoltageOverTime");
// Part of the lookup key of each translated text, so changing it detaches the existing
// translations.
const char VlfDiagramContext[] = "LayoutElements::Analysis::DacVlfDiagram";

// The parent owns the returned label; the caller still has to add it to a layout.
QLabel *VlfDiagramHeading(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont font;
    font.setPointSize(12);
    font.setWeight(75);
    label->setFont(font);
    return label;
}

// Leaves out the entry UUID, which createVlfDiagram adds once it has found the entry.
QMap<QString, QString> VlfDiagramPlaceholders(const char *symbolWidth,
                                              const QwtSymbol::Style &style)
{
    return {
        {QStringLiteral("%VLF_VOLTAGE_OVER_TIME_SYMBOL_WIDTH%"), QString::fromLatin1(symbolWidth)},
        {QStringLiteral("%VLF_SYMBOL_STYLE%"),
         Shared::Diagrams::ConvertSymbolStyleToString(style)}};
}

} // namespace

DacVlfDiagram::DacVlfDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , diagramRepositoryMonitor(
          new Utilities::Diagrams::DiagramRepositoryMonitor(QStringLiteral("DacVlfDiagram")),
          [](Utilities::Diagrams::DiagramRepositoryMonitor *monitor) { monitor->deleteLater(); })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Analysis__DacVlfDiagram"));
    resize(274, 104);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    lblOverview = VlfDiagramHeading(this, "lblOverview");
    verticalLayout->addWidget(lblOverview);
    verticalLayoutOverview = new QVBoxLayout();
    verticalLayoutOverview->setObjectName(QStringLiteral("verticalLayoutOverview"));
    // Both diagram areas have a stretch of 1 and the headings 0, so the two areas share the spare
    // height equally.
    verticalLayout->addLayout(verticalLayoutOverview, 1);
    labelDetail = VlfDiagramHeading(this, "labelDetail");
    verticalLayout->addWidget(labelDetail);
    verticalLayoutDetails = new QVBoxLayout();
    verticalLayoutDetails->setObjectName(QStringLiteral("verticalLayoutDetails"));
    verticalLayout->addLayout(verticalLayoutDetails, 1);
    retranslateUi();

    // Without an analysis context both areas stay empty.
    if (!hasAnalysisContext())
        return;
    // Connected before the monitor is initialised, so that an early status report is not lost.
    connect(diagramRepositoryMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacVlfDiagram::onDiagramRepositoryCreated);
    diagramRepositoryMonitor->initializeDiagramRepositoryMonitor(getContext());
}

DacVlfDiagram::~DacVlfDiagram() = default;

// Null until the repository has been created, and afterwards if no diagram could be made for the
// overview.
Shared::Diagrams::Interfaces::DiagramInterfacePtr DacVlfDiagram::getOverviewDiagram() const
{
    return overviewDiagram;
}

Shared::Diagrams::Interfaces::DiagramInterfacePtr DacVlfDiagram::getDetailedDiagram() const
{
    return detailedDiagram;
}

void DacVlfDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // createVlfDiagram dereferences both the repository and the analysis context without a test of
    // its own and relies on this one.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created ||
        !diagramRepositoryMonitor->getRepository() || !getAnalysisContext())
        return;
    // The suffix selects the kind of entry: the category name followed by _overview or _detailed
    // is the key looked up in the test's category entries.
    const QString category = CommonDRELM::Entries::Test::VlfVoltageOverTimeV1::Category();
    overviewDiagram =
        createVlfDiagram(category + QStringLiteral("_overview"),
                         VlfDiagramPlaceholders("6.0", QwtSymbol::Ellipse), verticalLayoutOverview);
    // The detailed curve is drawn without symbols; the width is still passed, so that its
    // placeholder gets a value as well.
    detailedDiagram =
        createVlfDiagram(category + QStringLiteral("_detailed"),
                         VlfDiagramPlaceholders("4.0", QwtSymbol::NoSymbol), verticalLayoutDetails);
}

Shared::Diagrams::Interfaces::DiagramInterfacePtr
DacVlfDiagram::createVlfDiagram(const QString &key, const QMap<QString, QString> &placeholders,
                                QVBoxLayout *layout)
{
    // For an unknown key value() returns an empty list, so a missing kind and a kind without
    // entries both end in the null return below.
    const QStringList entryUuids =
        getAnalysisContext()->getTestDataInformation().getCategoryEntries().value(key);
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            diagramRepositoryMonitor->getRepository());
    if (entryUuids.isEmpty() || !repository->isSpecificationAvailable(VlfDiagramSpecificationId))
        return nullptr;
    // The caller's map is const, so the UUID goes into a copy.
    QMap<QString, QString> filled = placeholders;
    // Further entries under the same key are ignored.
    filled.insert(QStringLiteral("%VLF_VOLTAGE_OVER_TIME_ENTRY_UUID%"), entryUuids.first());
    const auto diagram = repository->createDiagram(this, VlfDiagramSpecificationId,
                                                   QUuid::createUuid().toString(), filled);
    // A diagram without a widget is still returned to the caller but leaves the layout empty.
    if (diagram && diagram->getWidget())
        layout->addWidget(diagram->getWidget());
    return diagram;
}

void DacVlfDiagram::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate(VlfDiagramContext, "Form"));
    lblOverview->setText(
        QCoreApplication::translate(VlfDiagramContext, "Complete measurement overview"));
    labelDetail->setText(
        QCoreApplication::translate(VlfDiagramContext, "Detailed measurement values"));
    Shared::Layout::LayoutElementWidget::retranslateUi();
}

} // namespace LayoutElements::Analysis
