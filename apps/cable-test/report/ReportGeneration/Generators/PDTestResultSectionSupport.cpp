/*
 * Holds what the diagram sections of the report have in common: finding the diagram repository,
 * creating and styling diagrams, turning settings of the analysis view into text, and the base
 * class that owns the plot renderer. A section normally calls FindRepository, passes the result to
 * CreateDiagram with a set of placeholders, styles the plot and keeps the diagram. The settings
 * are read from the application configuration through paths supplied by the visitor, with
 * fallbacks when an attribute is missing. DiagramSectionGenerator clears plots, rows and diagrams
 * in a fixed order.
 */
#include "PDTestResultSectionSupport.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <LayoutElements/Analysis/AnalysisLayoutConstants.h>
#include <LayoutElements/Analysis/Views/AnalysisViews.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QPalette>

#include <qwt_plot.h>

#include <algorithm>

namespace ReportGeneration::Generators::ReportDiagrams {

namespace {

// The stored integer of the attribute; the fallback when it does not exist.
int ReportAttributeInteger(const QString &path, const int fallback)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    // The fallback also applies when there is no configuration repository; an attribute that
    // exists is used even if its value is 0.
    return attribute ? attribute->getValue<int>(0) : fallback;
}

} // namespace

Repository FindRepository(const ReportInformationSource &source)
{
    const auto monitor = LayoutElements::Analysis::MakeViewDiagramMonitor(QString());
    monitor->initializeDiagramRepositoryMonitor(source.getContext());
    Repository found;
    // Callers must tell three results apart: not available, available with a null repository, and
    // available with a usable one. The sections take the first as an empty result and the second
    // as a failure.
    found.available =
        monitor->getCreateStatus() == Utilities::Diagrams::DiagramRepositoryMonitor::Created;
    if (found.available)
        found.repository = LayoutElements::Analysis::ViewDiagramRepository(
            monitor, Utilities::Diagrams::DiagramRepositoryMonitor::Created);
    // The repository is fetched before this call, while the monitor is still initialised; the
    // monitor itself is needed only inside this function.
    monitor->uninitializeDiagamRepositoryMonitor();
    return found;
}

QMap<QString, QString> DirectRefreshOff()
{
    // The key is a literal piece of the diagram specification, not a %NAME% marker, so it has to
    // match the wording there exactly, down to the blank after the colon.
    return {
        {QStringLiteral("\"direct_refresh\": true"), QStringLiteral("\"direct_refresh\": false")}};
}

DiagramPtr CreateDiagram(const RepositoryPtr &repository, const QString &specificationId,
                         const QString &instanceId, const QMap<QString, QString> &placeholders)
{
    if (!repository || !repository->isSpecificationAvailable(specificationId))
        return nullptr;
    const DiagramPtr diagram = LayoutElements::Analysis::CreateViewDiagram(
        repository, nullptr, specificationId, instanceId, placeholders);
    // A diagram without a plot counts as no diagram, so callers need only one null check before
    // they use getPlot().
    return diagram && diagram->getPlot() ? diagram : nullptr;
}

void StylePlot(QwtPlot *plot, const ReportInformationSource &source)
{
    plot->setAutoFillBackground(true);
    plot->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(source.getContext()));
    // QPalette derives its other colours from the one given, so the background that auto fill
    // paints is based on white.
    plot->setPalette(QPalette(Qt::white));
}

QString AnalysisAreaText(const char *context, const Analysis::DacAnalysisContextVisitor &visitor,
                         const RepositoryPtr &repository)
{
    const auto &gui = visitor.getAnalysisGuiContextVisitor();
    const QString bandsPath =
        gui.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("phase_bands"));
    // These bands supply the ruler positions for which no attribute is stored. They are matched by
    // full path, so both lookups must start from the same "phase_bands" base.
    const QVector<LayoutElements::Analysis::PatternPhaseBand> defaults =
        LayoutElements::Analysis::DacPatternPhaseBands(repository, bandsPath);
    QString text =
        QCoreApplication::translate(context, "Analysis area from %1° to %2° and from %3° to %4°");
    for (const char *band : {"phase_band_1", "phase_band_2"}) {
        const QString bandPath = gui.getAttributePath(
            Shared::GuiContexts::Modules,
            QStringList{QStringLiteral("phase_bands"), QString::fromLatin1(band)});
        const auto placed =
            std::find_if(defaults.cbegin(), defaults.cend(),
                         [&bandPath](const LayoutElements::Analysis::PatternPhaseBand &candidate) {
                             return candidate.path == bandPath;
                         });
        // Guards the iterator, which must not be dereferenced at the end of the list. A band
        // without a default falls back to 0 for both rulers.
        const bool known = placed != defaults.cend();
        const std::pair<const char *, int> rulers[] = {
            {"first_ruler_pos", known ? qRound(placed->first) : 0},
            {"second_ruler_pos", known ? qRound(placed->second) : 0}};
        // Each arg call replaces the lowest numbered marker left, so the order of bands and rulers
        // decides which number lands where: 30, 80, 210 and 260 give "from 30° to 80° and from
        // 210° to 260°". The remainder folds full turns, so 370 is printed as 10 and 360 as 0.
        for (const auto &[ruler, fallback] : rulers)
            text = text.arg(ReportAttributeInteger(
                                gui.getAttributePath(Shared::GuiContexts::Modules,
                                                     QStringList{QStringLiteral("phase_bands"),
                                                                 QString::fromLatin1(band),
                                                                 QString::fromLatin1(ruler)}),
                                fallback) %
                            360);
    }
    return text;
}

QStringList AddRegionsOfInterest(NCReport *report, const QString &sectionId, const char *context,
                                 const Analysis::DacAnalysisContextVisitor &visitor,
                                 const RepositoryPtr &repository)
{
    // The list has one line at present; the join puts further ones on lines of their own within
    // the same parameter.
    const QStringList lines{AnalysisAreaText(context, visitor, repository)};
    report->addParameter(sectionId + QStringLiteral("RegionsOfInterest"),
                         lines.join(QLatin1Char('\n')));
    return lines;
}

QMap<QString, QString> PatternPlaceholders(const Analysis::DacAnalysisContextVisitor &visitor)
{
    const auto analysis = visitor.getAnalysisContext();
    QMap<QString, QString> placeholders = DirectRefreshOff();
    // Without an analysis context the marker is still replaced, by an empty string, so it does not
    // stay in the specification as text.
    placeholders.insert(QStringLiteral("%TESTUUID%"),
                        analysis ? analysis->getTestInformation().getTestUuid() : QString());
    placeholders.insert(QStringLiteral("%PHASEBANDBASEPATH%"),
                        visitor.getAnalysisGuiContextVisitor().getAttributePath(
                            Shared::GuiContexts::Modules, "phase_bands"));
    placeholders.insert(QStringLiteral("%PHASEBANDID%"), QStringLiteral("phase_band"));
    placeholders.insert(QStringLiteral("%SYMBOL_SIZE%"), QStringLiteral("2.0"));
    return placeholders;
}

QString SelectedCoreName(const Analysis::DacAnalysisContextVisitor &visitor)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute = appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(
                                           visitor.getAnalysisGuiContextVisitor().getAttributePath(
                                               Shared::GuiContexts::Modules, "cable_core_name"))
                                     : nullptr;
    // An empty name stands for both a missing configuration repository and a missing attribute.
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

QVariant DiagramPlotValue(const DiagramPtr &diagram, bool *ok)
{
    QwtPlot *plot = diagram ? diagram->getPlot() : nullptr;
    // ok may be null and is written only on failure; on success it keeps the value the caller gave
    // it.
    if (!plot) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return PlotValue(plot);
}

QString EditorCommentHtml(QWidget *editorPage)
{
    // qobject_cast gives null for a null page as well as for a widget of another class, so both
    // end in an empty comment.
    const auto *page = qobject_cast<AbstractSectionGeneratorEditorFormWidget *>(editorPage);
    return page ? page->getCommentHtml() : QString();
}

DiagramSectionGenerator::DiagramSectionGenerator(NCReport *report,
                                                 ReportInformationSource *informationSource,
                                                 const QString &sectionId, QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
    , plotRenderer(new ReportDataSourceQwtPlotRenderer())
{}

DiagramSectionGenerator::~DiagramSectionGenerator()
{
    // clearData is not called here: the derived part, with the rows that clearRows empties, is
    // already destroyed. A derived class that needs the cleanup must run it in its own destructor.
    delete plotRenderer;
}

QString DiagramSectionGenerator::getComment()
{
    return EditorCommentHtml(getEditorWidget());
}

void DiagramSectionGenerator::clearData()
{
    // The diagrams go last, because the renderer and the rows refer to plots that those diagrams
    // supply. Releasing them first could leave both with dangling pointers.
    plotRenderer->clearPlots();
    clearRows();
    diagrams.clear();
}

} // namespace ReportGeneration::Generators::ReportDiagrams
