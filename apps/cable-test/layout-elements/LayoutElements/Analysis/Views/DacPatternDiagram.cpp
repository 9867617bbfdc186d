/*
 * Shows one of three pattern diagrams, chosen by the element name in the orientation, and for the
 * DAC pattern adds an overflow strip and a button that resets the phase bands. The constructor
 * only starts the diagram monitor; the diagrams and the button are made in its callback. The axis
 * scale and background of the pattern are tied to the evaluation attributes of the analysis, and
 * this has to happen before the diagram is created. After creation and on each resize the strip is
 * indented to match the axes of the pattern.
 */
#include "DacPatternDiagram.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "ui_DacPatternDiagram.h"

#include <DacUtils/ConfigurationValues.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/AttributeLink.h>
#include <Utilities/CoreLibrary.h>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUuid>

namespace LayoutElements::Analysis {

namespace {

// One class serves three identifiers. The instance finds out which one it was made for by the
// element name, see specificationId().
const Shared::Layout::LayoutElementSelfRegistration<DacPatternDiagram>
    PatternDiagramRegistration({QString::fromLatin1(ViewIdentifiers::DacPatternDiagram),
                                QString::fromLatin1(ViewIdentifiers::VlfFallingPatternDiagram),
                                QString::fromLatin1(ViewIdentifiers::VlfRisingPatternDiagram)});

// Translations are looked up by this exact context; if it differs from the one in the translation
// files, the button shows the source text.
const char PatternDiagramContext[] = "LayoutElements::Analysis::DacPatternDiagram";
const QString OverflowPatternSpecification = QStringLiteral("DrelmDacOverflowPatternDiagram");

} // namespace

DacPatternDiagram::DacPatternDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Ui::DacPatternDiagram>())
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacPatternDiagram")))
{
    ui->setupUi(this);
    // Without an analysis context the element stays empty.
    if (!hasAnalysisContext())
        return;
    // Started after setupUi because the callback puts widgets into the layouts of the form.
    StartViewDiagramMonitor(diagramMonitor, this, &DacPatternDiagram::onDiagramRepositoryCreated);
}

DacPatternDiagram::~DacPatternDiagram() = default;

// Compares the resolved specification, not the identifier, so whatever specificationId() falls
// back to counts as the DAC pattern too.
bool DacPatternDiagram::isDacPattern() const
{
    return specificationId() == QLatin1String(DacPatternSpecification);
}

// Only the two VLF identifiers are matched. With VlfFallingPatternDiagram the result is
// DrelmVlfFallingPatternDiagram; any other element name gives the DAC specification.
QString DacPatternDiagram::specificationId() const
{
    const QString identifier = getOrientation().elementName;
    if (identifier == QLatin1String(ViewIdentifiers::VlfFallingPatternDiagram))
        return QStringLiteral("DrelmVlfFallingPatternDiagram");
    if (identifier == QLatin1String(ViewIdentifiers::VlfRisingPatternDiagram))
        return QStringLiteral("DrelmVlfRisingPatternDiagram");
    return QString::fromLatin1(DacPatternSpecification);
}

// Creates attributes below the path of a diagram instance that is yet to be made and links each to
// one in the evaluation group. The instance id must be the one later passed to CreateViewDiagram,
// or the links belong to no diagram.
void DacPatternDiagram::linkEvaluationAttributes(const QString &instanceId)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString leftAxis = Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::yLeft);
    // Each pair holds the path below the diagram instance and the name in the evaluation group:
    // the maximum of the left axis goes with pattern_scale_y, its symmetry with bipolar.
    const QList<QPair<QStringList, QString>> links{
        {{QStringLiteral("axes"), leftAxis, QStringLiteral("maximum")},
         QStringLiteral("pattern_scale_y")},
        {{QStringLiteral("axes"), leftAxis, QStringLiteral("symmetrical")},
         QStringLiteral("bipolar")},
        {{QStringLiteral("background_color")}, QStringLiteral("background_color")}};
    for (const auto &[local, linked] : links) {
        const QString localPath =
            ViewDiagramInstancePath(*this, specificationId(), instanceId, local);
        const QString linkedPath = getAnalysisGuiContextVisitor().getAttributePath(
            Shared::GuiContexts::Modules, "evaluation", linked);
        // The attribute gets no value of its own; the AttributeLink names the local path and the
        // evaluation path it stands for.
        appConfig->getAttributesManipulationInterface()->createCustomAttribute(
            localPath, QVariant(),
            std::make_shared<Utilities::AttributeLink>(localPath, linkedPath),
            Bramlet::Notification::AnyCreatePoint, 3);
    }
}

// Creates the pattern diagram and, for the DAC pattern, the strip. Each depends on its own
// definition, so a missing pattern definition does not keep the strip from being made.
void DacPatternDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    const auto analysis = getAnalysisContext();
    if (!repository || !analysis || patternDiagram)
        return;
    const QString specification = specificationId();
    if (repository->isSpecificationAvailable(specification)) {
        // A fresh id per view keeps the linked attributes of two open views apart. The links come
        // first so that they exist when the diagram is created.
        const QString instanceId = QUuid::createUuid().toString();
        linkEvaluationAttributes(instanceId);
        // The phase band path is the same one restoreRangeBandDefaultPositions() walks, so the
        // button acts on the bands this diagram is given.
        const QMap<QString, QString> placeholders{
            {QStringLiteral("%TESTUUID%"), analysis->getTestInformation().getTestUuid()},
            {QStringLiteral("%PHASEBANDBASEPATH%"),
             getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                             "phase_bands")},
            {QStringLiteral("%PHASEBANDID%"), QString::fromLatin1(DacPatternPhaseBandId)},
            {QStringLiteral("%SYMBOL_SIZE%"), QStringLiteral("4.0")}};
        patternDiagram =
            CreateViewDiagram(repository, this, specification, instanceId, placeholders);
        if (patternDiagram) {
            if (isDacPattern()) {
                restoreButton = new QPushButton(this);
                restoreButton->setObjectName(QStringLiteral("btnRestoreRangeBands"));
                restoreButton->setFlat(true);
                restoreButton->setProperty("subStyle", QStringLiteral("flat24IconStyle"));
                connect(restoreButton, &QPushButton::clicked, this,
                        &DacPatternDiagram::restoreRangeBandDefaultPositions);
                auto *buttonLayout = new QHBoxLayout();
                buttonLayout->setContentsMargins(0, 9, 0, 0);
                buttonLayout->addWidget(restoreButton);
                buttonLayout->addStretch();
                ui->verticalLayoutContent->insertLayout(0, buttonLayout);
                // The button is made long after construction, so its text is set here; otherwise
                // it would stay blank until the next retranslation.
                retranslateUi();
            }
            ui->verticalLayoutPattern->addWidget(patternDiagram->getWidget());
        }
    }
    if (!isDacPattern() || !repository->isSpecificationAvailable(OverflowPatternSpecification))
        return;
    // The pattern entry is named by the test uuid.
    overflowDiagram = CreateViewDiagram(
        repository, this, OverflowPatternSpecification, QUuid::createUuid().toString(),
        {{QStringLiteral("%TESTUUID%"), analysis->getTestInformation().getTestUuid()}});
    if (overflowDiagram) {
        ui->verticalLayoutOverview->addWidget(overflowDiagram->getWidget());
        // Both plots exist only now, and no resize need follow to align them.
        alignOverflowStrip();
    }
}

// Copies the stored default of both rulers over their position for each band. With a
// first_ruler_default_pos of 45 and a first_ruler_pos of 60, the position becomes 45 and the
// default stays as it is.
void DacPatternDiagram::restoreRangeBandDefaultPositions()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString bandsPath = getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, "phase_bands");
    // Only the bands themselves: their ruler attributes below are no bands.
    for (const auto &band : ViewAttributeChildren(bandsPath)) {
        const QString bandPath = band->getPath();
        for (const auto &[defaultKey, positionKey] :
             {qMakePair(QStringLiteral("first_ruler_default_pos"),
                        QStringLiteral("first_ruler_pos")),
              qMakePair(QStringLiteral("second_ruler_default_pos"),
                        QStringLiteral("second_ruler_pos"))}) {
            // A default that cannot be read counts as 0.0, and that value is then written as the
            // position.
            const double value = DacUtils::ReadConfigurationValue<double>(
                appConfig, appConfig->getPathFromPathElements({bandPath, defaultKey}), 0.0);
            writeRulerPosition(bandPath, positionKey, value);
        }
    }
}

// The position attribute may lie on the band or on one of its children. The band is tried first,
// then the children in turn, and the first successful write ends the search; if none succeeds,
// nothing changes.
void DacPatternDiagram::writeRulerPosition(const QString &bandPath, const QString &rulerKey,
                                           double value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // The null check must stay on the left, since the right side already uses appConfig.
    if (!appConfig ||
        WriteViewAttribute(appConfig->getPathFromPathElements({bandPath, rulerKey}), value))
        return;
    for (const auto &child : ViewAttributeChildren(bandPath))
        if (WriteViewAttribute(appConfig->getPathFromPathElements({child->getPath(), rulerKey}),
                               value))
            return;
}

void DacPatternDiagram::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    alignOverflowStrip();
}

// Does nothing until both diagrams and their plots exist. The VLF patterns have no strip, so for
// them it returns here each time.
void DacPatternDiagram::alignOverflowStrip()
{
    if (!patternDiagram || !overflowDiagram || !patternDiagram->getPlot() ||
        !overflowDiagram->getPlot())
        return;
    QwtPlot *pattern = patternDiagram->getPlot();
    // A disabled axis counts as 0, even if its widget still has a width. With a left axis of 60
    // pixels and no right axis, the strip gets margins of 60 and 0.
    const auto width = [pattern](const QwtPlot::Axis axis) {
        return pattern->axisEnabled(axis) && pattern->axisWidget(axis)
                   ? pattern->axisWidget(axis)->width()
                   : 0;
    };
    overflowDiagram->getPlot()->canvas()->setContentsMargins(width(QwtPlot::yLeft), 0,
                                                             width(QwtPlot::yRight), 0);
}

void DacPatternDiagram::retranslateUi()
{
    // The button is null for the VLF patterns, and for the DAC pattern until its diagram has been
    // created.
    if (restoreButton)
        restoreButton->setText(QCoreApplication::translate(PatternDiagramContext,
                                                           "Restore Range Band Default Positions"));
    Shared::Layout::LayoutElementWidget::retranslateUi();
}

} // namespace LayoutElements::Analysis
