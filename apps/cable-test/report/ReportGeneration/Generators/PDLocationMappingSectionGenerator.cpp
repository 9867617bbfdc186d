/*
 * Builds a column of diagrams that share one distance axis, a row per phase followed by a
 * histogram row. generateDetail derives the common axis end from the cable length and calls
 * addDiagram for each row. addDiagram creates the diagram, stores the axis end in the application
 * configuration under the diagram's instance ID, styles and aligns the plot, and enters it in the
 * data source and the renderer. The paths written are remembered in writtenAxisPaths; clearData
 * releases the diagrams and then deletes those attributes, and the destructor runs the same
 * cleanup.
 */
#include "PDLocationMappingSectionGenerator.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/ReportPlotAxes.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QUuid>

#include <QFontMetrics>

#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace ReportGeneration::Generators {

namespace {

const char LocationMappingContext[] =
    "ReportGeneration::Generators::PDLocationMappingSectionGenerator";

// The last row: the histogram of the events of all phases.
const char LocationMappingHistogramLabel[] = "All";

// Wide enough for the labels of any charge or event count.
const char LocationMappingWidestLabel[] = "-8888.8 nC";

// The left axis of every row takes the same room and no series widens the canvas's margins (as
// bars do), so that the distance axes of the rows line up one below the other.
void AlignDistanceAxis(QwtPlot *plot)
{
    for (QwtPlotItem *item : plot->itemList())
        item->setItemAttribute(QwtPlotItem::Margins, false);
    QwtScaleDraw *draw = plot->axisScaleDraw(QwtPlot::yLeft);
    const QwtScaleWidget *widget = plot->axisWidget(QwtPlot::yLeft);
    // The margins are already switched off at this point; only the reserved width is given up when
    // the plot has no left scale.
    if (!draw || !widget)
        return;
    // Measured with the font of the axis, so the caller must have styled the plot first; a style
    // sheet applied later could change the font and with it the width needed.
    const QFontMetrics metrics(widget->font());
    // Label width, longest tick and twice the spacing: a label of 60 pixels, ticks of 8 and a
    // spacing of 4 reserve 76 pixels. It is a minimum, so a still wider label would push the
    // canvas of its row out of line.
    draw->setMinimumExtent(metrics.horizontalAdvance(QLatin1String(LocationMappingWidestLabel)) +
                           draw->maxTickLength() + 2 * draw->spacing());
}

} // namespace

PDLocationMappingSectionGenerator::PDLocationMappingDataSource::PDLocationMappingDataSource(
    const QString &sectionId, QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Phase"), QStringLiteral("Plot")}, parent)
{}

QVariant PDLocationMappingSectionGenerator::PDLocationMappingDataSource::readColumn(
    const PDLocationMappingSourceData &row, int column, bool *) const
{
    return column == 0 ? QVariant(row.phase) : PlotValue(row.plot);
}

PDLocationMappingSectionGenerator::PDLocationMappingSectionGenerator(
    NCReport *report, ReportInformationSource *informationSource, const QString &sectionId,
    QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new PDLocationMappingDataSource(sectionId, this))
{}

PDLocationMappingSectionGenerator::~PDLocationMappingSectionGenerator()
{
    // Must come before the delete, as clearRows works on dataSource. Inside this destructor
    // virtual calls still resolve to this class, so the base clearData reaches the clearRows
    // defined here.
    clearData();
    delete dataSource;
}

QString PDLocationMappingSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(LocationMappingContext,
                                       "PD Test Results: PD Location Mapping");
}

void PDLocationMappingSectionGenerator::clearRows()
{
    dataSource->rows.clear();
}

void PDLocationMappingSectionGenerator::clearData()
{
    // The diagrams are let go first, so the section no longer holds one when the attribute for its
    // axis is deleted.
    DiagramSectionGenerator::clearData();
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // An attribute may already be gone, so each path is looked up before it is deleted. Without a
    // configuration repository nothing is deleted, but the list is still emptied below.
    for (const QString &path : std::as_const(writtenAxisPaths))
        if (appConfig && appConfig->getAttributesQueryInterface()->getAttribute(path))
            appConfig->getAttributesManipulationInterface()->deleteAttribute(
                path, Bramlet::Notification::PostDelete);
    writtenAxisPaths.clear();
}

void PDLocationMappingSectionGenerator::addDiagram(const ReportDiagrams::RepositoryPtr &repository,
                                                   const QString &specificationId,
                                                   const QString &label,
                                                   const QMap<QString, QString> &placeholders,
                                                   const double axisMaximum)
{
    // The ID is part of the attribute path below, so each diagram has an axis end of its own and
    // does not disturb other instances of the same specification.
    const QString instanceId = QUuid::createUuid().toString();
    const auto diagram =
        ReportDiagrams::CreateDiagram(repository, specificationId, instanceId, placeholders);
    if (!diagram)
        return;
    keepDiagram(diagram);
    const QString axisPath = getInformationSource()->getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("diagrams"), QStringLiteral("instances"), specificationId,
                    instanceId, QStringLiteral("axes"),
                    Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xBottom),
                    QStringLiteral("maximum")});
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface()) {
        auto *manipulation = appConfig->getAttributesManipulationInterface().get();
        // An existing attribute is written, a missing one is created with read and write access;
        // either way the path is noted for clearData.
        if (appConfig->getAttributesQueryInterface()->getAttribute(axisPath))
            manipulation->writeAttributeValue(axisPath, QVariant(axisMaximum),
                                              Bramlet::Notification::PostUpdate);
        else
            manipulation->createAttribute(axisPath, QVariant(axisMaximum),
                                          Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
        writtenAxisPaths << axisPath;
    }
    ReportDiagrams::StylePlot(diagram->getPlot(), *getInformationSource());
    AlignDistanceAxis(diagram->getPlot());
    // The charges of a phase's events; the histogram's counts keep their zero.
    if (label != QLatin1String(LocationMappingHistogramLabel))
        FitReportAxesWhenPrinted(diagram->getPlot(), {QwtPlot::yLeft});
    // Drawn only now, when the axis end, the style and the room for the left axis are set.
    diagram->replot();
    dataSource->rows.append({label, diagram->getPlot()});
    plotRenderer->addPlot(diagram->getPlot());
}

bool PDLocationMappingSectionGenerator::generateDetail()
{
    const auto visitor = getInformationSource()->getAnalysisVisitor();
    const auto analysis = visitor ? visitor->getAnalysisContext() : nullptr;
    if (!analysis)
        return false;
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("PlotRenderer"));
    // A tenth is added beyond the cable length, so a length of 1000 ends the axis at 1100. The
    // same value goes to all rows, which is what lets equal distances line up between them.
    const double axisMaximum = analysis->getTestContent().getCable().value(
                                   CommonDRELM::Entries::Cable::CablePropertyNames::Length) *
                               1.1;
    QMap<QString, QString> placeholders = ReportDiagrams::DirectRefreshOff();
    placeholders.insert(QStringLiteral("%TESTUUID%"), analysis->getTestInformation().getTestUuid());

    const ReportDiagrams::Repository found =
        ReportDiagrams::FindRepository(*getInformationSource());
    // An unavailable repository is not an error: the source is added without rows. One that is
    // available but null fails the section.
    if (found.available) {
        if (!found.repository)
            return false;
        for (const QString &phase : getPhaseNames())
            addDiagram(found.repository,
                       QStringLiteral("DrelmDacLocationMappingReport%1").arg(phase), phase,
                       placeholders, axisMaximum);
        // Comes after the loop to be the last row; its label also tells addDiagram to leave out
        // the fit of the left axis.
        addDiagram(found.repository, QStringLiteral("DrelmDacReflectionHistogram"),
                   QLatin1String(LocationMappingHistogramLabel), placeholders, axisMaximum);
    }
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
