#include "PDLocationMappingSectionGenerator.h"

#include "ReportGeneratorSupport.h"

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

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/FrameworkVisitor.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QUuid>

#include <QFontMetrics>
#include <QPointF>
#include <QVector>

#include <algorithm>

#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace ReportGeneration::Generators {

namespace {

const char LocationMappingContext[] =
    "ReportGeneration::Generators::PDLocationMappingSectionGenerator";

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
    if (!draw || !widget)
        return;
    const QFontMetrics metrics(widget->font());
    draw->setMinimumExtent(metrics.horizontalAdvance(QLatin1String(LocationMappingWidestLabel)) +
                           draw->maxTickLength() + 2 * draw->spacing());
}

// The (location, charge) pairs that the reflection view shows in the phase's location mapping;
// empty when the view has written none.
QVector<double> LocationMappingVector(const QString &testUuid, const QString &phase)
{
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    const auto entries = repository ? repository->getDataEntryInterface() : nullptr;
    const auto entry =
        entries ? entries->getDataEntryByName(
                      QStringLiteral("drelm_dac_location_mapping_%1").arg(phase), testUuid)
                : nullptr;
    if (!entry)
        return {};
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::PostProcessor(Query::PassThroughFilter()));
    const auto query = elements.isEmpty() ? nullptr : elements.last()->getQueryInterface();
    const auto parsed = query ? query->getParsedData() : nullptr;
    return parsed ? parsed->value<QVector<double>>() : QVector<double>();
}

// "PD locations: 123.4 m (24.7 %, 250 pC), ..." along the cable; "PD locations: none".
QString LocationsText(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QVector<double> &pairs, const double cableLength)
{
    const auto converter = [&context](const char *name) {
        return Utilities::Conversion::NamedConverter(
            context, QLatin1String(name), [] { return Support::CurrentLocale(); },
            qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    };
    const auto distance = converter("DrelmTdrDistanceConversion");
    const auto charge = converter("DrelmQiecConversion");
    QVector<QPointF> events;
    for (int index = 0; index + 1 < pairs.size(); index += 2)
        events << QPointF(pairs.at(index), pairs.at(index + 1));
    std::sort(events.begin(), events.end(),
              [](const QPointF &left, const QPointF &right) { return left.x() < right.x(); });
    // Events that print alike (the same site shot after shot) are counted once: "... × 5".
    QStringList texts;
    QList<int> counts;
    for (const QPointF &event : events) {
        const QString share =
            cableLength > 0.0
                ? Support::CurrentLocale().toString(100.0 * event.x() / cableLength, 'f', 1) +
                      QStringLiteral(" %, ")
                : QString();
        const QString text =
            QStringLiteral("%1 (%2%3)")
                .arg(distance.convertValue(event.x()), share, charge.convertValue(event.y()));
        if (!texts.isEmpty() && texts.last() == text) {
            ++counts.last();
        } else {
            texts << text;
            counts << 1;
        }
    }
    for (int index = 0; index < texts.size(); ++index)
        if (counts.at(index) > 1)
            texts[index] += QStringLiteral(" × %1").arg(counts.at(index));
    return QCoreApplication::translate(LocationMappingContext, "PD locations: %1")
        .arg(texts.isEmpty() ? QCoreApplication::translate(LocationMappingContext, "none")
                             : texts.join(QStringLiteral(", ")));
}

} // namespace

PDLocationMappingSectionGenerator::PDLocationMappingDataSource::PDLocationMappingDataSource(
    const QString &sectionId, QObject *parent)
    : ColumnsDataSource(
          sectionId, {QStringLiteral("Phase"), QStringLiteral("Plot"), QStringLiteral("Locations")},
          parent)
{}

QVariant PDLocationMappingSectionGenerator::PDLocationMappingDataSource::readColumn(
    const PDLocationMappingSourceData &row, int column, bool *) const
{
    switch (column) {
    case 0:
        return row.phase;
    case 1:
        return PlotValue(row.plot);
    default:
        return row.locations;
    }
}

PDLocationMappingSectionGenerator::PDLocationMappingSectionGenerator(
    NCReport *report, ReportInformationSource *informationSource, const QString &sectionId,
    QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new PDLocationMappingDataSource(sectionId, this))
{}

PDLocationMappingSectionGenerator::~PDLocationMappingSectionGenerator()
{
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
    DiagramSectionGenerator::clearData();
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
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
                                                   const double axisMaximum,
                                                   const QString &locations)
{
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
    if (!locations.isEmpty())
        FitReportAxesWhenPrinted(diagram->getPlot(), {QwtPlot::yLeft});
    diagram->replot();
    dataSource->rows.append({label, diagram->getPlot(), locations});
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
    const double cableLength = analysis->getTestContent()
                                   .getCable()
                                   .get(CommonDRELM::Entries::Cable::CablePropertyNames::Length)
                                   .toDouble();
    const double axisMaximum = cableLength * 1.1;
    const QString testUuid = analysis->getTestInformation().getTestUuid();
    QMap<QString, QString> placeholders = ReportDiagrams::DirectRefreshOff();
    placeholders.insert(QStringLiteral("%TESTUUID%"), testUuid);

    const ReportDiagrams::Repository found =
        ReportDiagrams::FindRepository(*getInformationSource());
    if (found.available) {
        if (!found.repository)
            return false;
        const auto context = getInformationSource()->getContext();
        bool located = false;
        for (const QString &phase : getMeasuredPhaseNames()) {
            const QVector<double> events = LocationMappingVector(testUuid, phase);
            located = located || events.size() >= 2;
            addDiagram(found.repository,
                       QStringLiteral("DrelmDacLocationMappingReport%1").arg(phase), phase,
                       placeholders, axisMaximum, LocationsText(context, events, cableLength));
        }
        // The histogram of all phases only has bars where events were located.
        if (located)
            addDiagram(found.repository, QStringLiteral("DrelmDacReflectionHistogram"),
                       QStringLiteral("All"), placeholders, axisMaximum, QString());
    }
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
