/*
 * Fills the report section about the selected TDR calibration. generateDetail reads the
 * calibration's uuid from an application attribute, prints calibration and cable values as
 * labelled parameters, and has a diagram built whose plot reaches the report through a data source
 * row and a plot renderer. The fitted length axis reaches the diagram indirectly, as attributes
 * written under its instance id before it is created. Renderer, row, diagram and attributes form
 * one shared state that clearData takes down in that order. A missing calibration gives "n/a"
 * texts, while a missing analysis fails the section.
 */
#include "TDRCalibrationResultSectionGenerator.h"

#include "ReportGeneratorSupport.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/ScaleTransform.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <NCReport.h>
#include <Shared/Logging/Log.h>

#include <QUuid>

#include <qwt_plot.h>

#include <algorithm>
#include <cstdlib>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
namespace TdrNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;
namespace SampleNames = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;

namespace ReportGeneration::Generators {

namespace {

const char TdrSectionContext[] =
    "ReportGeneration::Generators::TDRCalibrationResultSectionGenerator";
// Serves twice: as the specification the diagram is created from and as a level of the attribute
// path that holds its axis limits. Both uses must keep the same text.
const QString TdrSectionSpecification = QStringLiteral("DrelmAnalysisTdrCalibrationDiagram");
// Attenuation in dB of the gain indices 0 to 15.
const int TdrSectionAttenuation[] = {-66, -60, -54, -48, -42, -36, -30, -24,
                                     -18, -12, -6,  0,   4,   10,  16,  22};
const double TdrSectionDefaultSampleRate = 105000000.0;
const double TdrSectionLengthScale = 500000.0;
const double TdrSectionSampleOffset = -50.0;

QString TdrSectionTr(const char *text)
{
    return QCoreApplication::translate(TdrSectionContext, text);
}

// Creates the attribute when missing, else writes it; true when it holds the value then.
bool TdrSectionStore(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &path, const QVariant &value)
{
    if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
        return appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    // The write reports a status, not a bool, and any status other than UpdateSucceeded counts as
    // not stored. The caller then leaves the path out of its list for removal.
    return appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, value, Bramlet::Notification::PostUpdate) ==
           Bramlet::Notification::UpdateSucceeded;
}

// The uuid of the calibration the analysis selected; empty without a selection.
QString TdrSectionSelectedUuid(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &selectionPath)
{
    QVariant selection;
    // A null repository and a failed read end alike in the empty string below, so the caller needs
    // no check of its own.
    if (appConfig &&
        appConfig->getAttributesQueryInterface()->readAttributeValue(selectionPath, selection, 0))
        return selection.toString();
    return QString();
}

} // namespace

TDRCalibrationResultSectionGenerator::TdrCalibrationDataSource::TdrCalibrationDataSource(
    const QString &sectionId, QObject *parent)
    : AbstractDataSource<TdrCalibrationSourceData>(sectionId, parent)
{}

// Column names carry the section id: with the id "Tdr1", "Tdr1Phase" is column 0 and "Tdr1Plot"
// column 1. The indices must match those that value() tests; -1 makes the lookup by name clear ok.
int TDRCalibrationResultSectionGenerator::TdrCalibrationDataSource::columnIndexByName(
    const QString &column) const
{
    if (column == sectionId + QStringLiteral("Phase"))
        return 0;
    if (column == sectionId + QStringLiteral("Plot"))
        return 1;
    return -1;
}

QVariant TDRCalibrationResultSectionGenerator::TdrCalibrationDataSource::value(int column, bool *ok,
                                                                               int) const
{
    // ok tells whether the column exists, not whether the row has content: column 0 is valid even
    // though addDiagram leaves its phase text empty.
    if (ok)
        *ok = column == 0 || column == 1;
    const TdrCalibrationSourceData row = currentData();
    if (column == 0)
        return row.phase;
    if (column == 1)
        return PlotValue(row.plot);
    return QVariant();
}

QVariant
TDRCalibrationResultSectionGenerator::TdrCalibrationDataSource::value(const QString &column,
                                                                      bool *ok, int role) const
{
    return Support::ValueByName(*this, column, ok, role);
}

// Neither the renderer nor the data source gets a parent, so this object owns both through plain
// pointers and its destructor has to delete them.
TDRCalibrationResultSectionGenerator::TDRCalibrationResultSectionGenerator(
    NCReport *report, ReportInformationSource *informationSource, const QString &sectionId,
    QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
    , plotRenderer(new ReportDataSourceQwtPlotRenderer())
    , dataSource(new TdrCalibrationDataSource(sectionId, nullptr))
{}

TDRCalibrationResultSectionGenerator::~TDRCalibrationResultSectionGenerator()
{
    // Has to come first, since clearData still uses the renderer and the data source deleted
    // below. It also removes the axis attributes, which would otherwise stay in the configuration
    // after the section is gone.
    clearData();
    delete plotRenderer;
    delete dataSource;
}

QString TDRCalibrationResultSectionGenerator::getTitle() const
{
    return TdrSectionTr("TDR Calibration Result");
}

QString TDRCalibrationResultSectionGenerator::getComment()
{
    return Support::CommentHtml(getEditorWidget());
}

QString TDRCalibrationResultSectionGenerator::FormatGain(const int gainIndex)
{
    // Index 12 gives 4 and prints "+ 4 dB", index 9 gives -12 and prints "- 12 dB", index 11
    // prints "+ 0 dB". The clamp keeps the table access in range: 20 reads entry 15, -3 reads
    // entry 0. The sign is split off so that a space can stand between it and the number.
    const int decibel = TdrSectionAttenuation[std::clamp(gainIndex, 0, 15)];
    return QStringLiteral("%1 %2 dB")
        .arg(decibel >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(std::abs(decibel));
}

void TDRCalibrationResultSectionGenerator::clearData()
{
    // Renderer and rows hold bare pointers to the plot, so both are emptied before the diagram
    // that owns it is released. A second call finds empty lists and a null diagram, and axisConfig
    // is used only while paths are listed, which fitLengthAxis pairs with a set repository.
    plotRenderer->clearPlots();
    dataSource->rows.clear();
    diagram.reset();
    // The attributes written for the diagram go with it.
    for (const QString &path : qAsConst(axisAttributes))
        axisConfig->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::PostDelete);
    axisAttributes.clear();
    axisConfig.reset();
}

// Expects clearData to have emptied the section since the last run, because rows, plots and
// attribute paths are only appended on the way. The data source is handed to the report last, when
// its row is in place.
bool TDRCalibrationResultSectionGenerator::generateDetail()
{
    ReportInformationSource *source = getInformationSource();
    const auto visitor = source->getAnalysisVisitor();
    const auto analysis = visitor ? visitor->getAnalysisContext() : nullptr;
    if (!analysis) {
        MODULE_LOG().warning()
            << "TDRCalibrationResultSectionGenerator::generateDetail() failed to get analysis "
               "visitor";
        return false;
    }
    NCReport *report = getReport();
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("PlotRenderer"));

    const Analysis::DacTestContent content = analysis->getTestContent();
    // The path is used twice: here to read the selected uuid, and in addDiagram, where it is put
    // into the diagram's specification so that the diagram refers to the same selection.
    const QString selectionPath = visitor->getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, "selected_tdr_calibration_uuid");
    // May be null; addParameters and fitLengthAxis both test for it before they use it.
    const auto calibration =
        analysis->getTdrCalibration(TdrSectionSelectedUuid(source->getAppConfig(), selectionPath));
    addParameters(content, visitor->getCurrentCableCoreName(), calibration);
    if (!addDiagram(selectionPath, calibration, content.getCable().value(CableNames::Velocity)))
        return false;
    report->addCustomDataSource(dataSource);
    // The calls that add parameters and the data source are not checked one by one; an error the
    // report has noted by now fails the section here.
    return !report->hasError();
}

void TDRCalibrationResultSectionGenerator::addParameters(
    const Analysis::DacTestContent &content, const QString &coreName,
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration)
{
    const CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
    // All three texts start as "n/a" and are replaced independently: with a cable but no
    // calibration, the velocity is still printed while gain and magnitude stay "n/a".
    QString gainText = TdrSectionTr("n/a");
    QString magnitudeText = gainText;
    QString velocityText = gainText;
    if (calibration) {
        gainText = FormatGain(calibration->variant(TdrNames::Gain).toInt());
        // One decimal, so a saturation of 42 prints as "42.0 %".
        magnitudeText = QStringLiteral("%1 %").arg(calibration->saturation(), 0, 'f', 1);
    }
    if (!content.isMissing(Analysis::DacTestContent::Cable)) {
        const Utilities::Conversion::NamedConverter converter(
            getInformationSource()->getContext(), QStringLiteral("DrelmTdrVelocityConversion"),
            [] { return Support::CurrentLocale(); },
            qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
        velocityText = converter.convertValue(cable.value(CableNames::Velocity));
    }
    // A default-constructed calibration that only supplies the property descriptions, so the
    // labels can be printed even when no calibration is selected.
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 labels;
    const auto parameter = [this](const char *suffix, const QString &text) {
        getReport()->addParameter(getSectionId() + QLatin1String(suffix), QVariant(text));
    };
    parameter("Phase", Support::Labelled(cable, CableNames::Cores.name(), coreName));
    parameter("Gain", Support::Labelled(labels, TdrNames::Gain.name(), gainText));
    parameter("RelativeMagnitude",
              Support::Labelled(labels, TdrNames::Saturation.name(), magnitudeText));
    parameter("Velocity", Support::Labelled(cable, CableNames::Velocity.name(), velocityText));
}

// Without a created monitor or without the specification the section goes on with its texts alone,
// which is why those cases return true. Only a created monitor that has no repository fails the
// section.
bool TDRCalibrationResultSectionGenerator::addDiagram(
    const QString &selectionPath,
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration,
    const double velocity)
{
    ReportInformationSource *source = getInformationSource();
    const auto monitor = std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(QString());
    monitor->initializeDiagramRepositoryMonitor(source->getContext());
    if (monitor->getCreateStatus() != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return true;
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            monitor->getRepository());
    if (!repository)
        return false;
    if (!repository->isSpecificationAvailable(TdrSectionSpecification))
        return true;
    // The second entry is keyed by a literal piece of specification text, not a percent-marked
    // name, so it depends on the exact spelling and spacing. It switches direct refresh off; the
    // plot is drawn by the explicit replot below.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%CURRENTTDRCALIBRATIONUUIDPATH%"), selectionPath},
        {QStringLiteral("\"direct_refresh\": true"), QStringLiteral("\"direct_refresh\": false")}};
    // A fresh id for each run keeps this diagram's axis attributes apart from those of other
    // instances of the same specification.
    const QString instanceId = QUuid::createUuid().toString();
    // Must precede createDiagram, so that the axis limits already exist under the instance id when
    // the diagram is created with it.
    fitLengthAxis(instanceId, calibration, velocity);
    diagram = repository->createDiagram(nullptr, TdrSectionSpecification, instanceId, placeholders);
    // When no diagram or plot comes back, no row is added and the method still succeeds.
    if (diagram && diagram->getPlot()) {
        QwtPlot *plot = diagram->getPlot();
        plot->setAutoFillBackground(true);
        plot->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(source->getContext()));
        plot->setPalette(QPalette(Qt::white));
        diagram->replot();
        // The phase stays empty in the row; the core name reaches the report as the "Phase"
        // parameter. The same plot pointer goes to the row and to the renderer, so clearData has
        // to empty both.
        dataSource->rows.append({QString(), plot});
        plotRenderer->addPlot(plot);
    }
    return true;
}

void TDRCalibrationResultSectionGenerator::fitLengthAxis(
    const QString &instanceId,
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration,
    const double velocity)
{
    ReportInformationSource *source = getInformationSource();
    const auto appConfig = source->getAppConfig();
    const double sampleRate = calibration ? calibration->sampleRate() : TdrSectionDefaultSampleRate;
    CommonDRELM::DataEntryProperty count;
    bool converts = false;
    // One flag covers each way to have no usable sample count: no calibration, no nested count
    // property, or a value that is not a number all leave converts false.
    const quint64 samples =
        calibration && calibration->findNestedProperty(
                           {TdrNames::CalibrationData.name(), SampleNames::Count.name()}, count)
            ? count.getValue().toULongLong(&converts)
            : 0;
    // Returning here writes no limits, so the diagram is created without a fitted axis. The test
    // for 0 protects the division below.
    if (!converts || !appConfig || sampleRate == 0.0)
        return;
    // Turns a sample index into a length. With a velocity of 210 and a sample rate of 105000000
    // the factor is 210 * 500000 / 105000000 = 1 per sample; doubling the sample rate halves it.
    const Shared::ScaleTransform transform(velocity * TdrSectionLengthScale / sampleRate,
                                           TdrSectionSampleOffset);
    const auto axisPath = [&](const char *limit) {
        return source->getAttributePath(
            Shared::GuiContexts::Modules,
            QStringList{QStringLiteral("diagrams"), QStringLiteral("instances"),
                        TdrSectionSpecification, instanceId, QStringLiteral("axes"),
                        Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xTop),
                        QLatin1String(limit)});
    };
    // The axis runs from the length of sample 0 to that of the sample count. Only paths that were
    // really stored are remembered, so clearData deletes no attribute that this run failed to
    // write.
    for (const auto &[limit, value] : {std::pair{"minimum", transform.transform(0.0)},
                                       std::pair{"maximum", transform.transform(double(samples))}})
        if (TdrSectionStore(appConfig, axisPath(limit), value))
            axisAttributes << axisPath(limit);
    // Keeps the repository the limits were written to, so that clearData deletes them there
    // without asking the information source again.
    axisConfig = appConfig;
}

} // namespace ReportGeneration::Generators
