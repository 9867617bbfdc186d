/*
 * Fills the report section that describes the test: the people and places involved, the measured
 * values, the cable's data, a table of the cable and a drawing of each core. generateDetail clears
 * the last run's rows, then works through these groups in turn, mostly by adding text parameters
 * named after the section id. The table reaches the report as a model with its view, the drawings
 * as data source rows with a widget renderer. Measured values come from the test summary, with the
 * temperatures stored in the shots as fallback. Missing entries give "n/a" or empty texts, while a
 * missing analysis fails the section.
 */
#include "TestSetupSectionGenerator.h"

#include "ReportGeneratorSupport.h"

#include <ReportGeneration/ReportDataSourceWidgetRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/utils.h>

#include <LayoutElements/Analysis/Widgets/CableCoreWidget.h>

#include <Analysis/DacAnalysisContextVisitor.h>
#include <Analysis/utils/EntryTypeAccess.h>

#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerPropertyNames.h>
#include <CommonDRELM/Entries/Location/LocationPropertyNames.h>
#include <CommonDRELM/Entries/Person/PersonPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <NCReport.h>
#include <Shared/Logging/Log.h>

#include <QDateTime>
#include <QHeaderView>
#include <QPointF>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
namespace MetaNames = CommonDRELM::Entries::Test::TestPropertyNames::MetaInformation;

namespace ReportGeneration::Generators {

namespace {

const char TestSetupContext[] = "ReportGeneration::Generators::TestSetupSectionGenerator";
const int TestSetupRowHeight = 30;
const int TestSetupSectionSize = 250;

QString TestSetupTr(const char *text)
{
    return QCoreApplication::translate(TestSetupContext, text);
}

// Shared by the voltage and cable length conversions, so both format with the application's
// language and the "bestFit" option.
Utilities::Conversion::NamedConverter
TestSetupConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &name)
{
    return Utilities::Conversion::NamedConverter(
        context, name, [] { return Support::CurrentLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
}

// Seconds from the first to the last sample time of the detailed VLF voltage entries; -1 when
// no entry holds a whole pair.
qint64 TestSetupVlfSpan(const Analysis::DacTestDataInformation &data)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    // Start values for the search over all entries: the present moment as upper bound for the
    // earliest time, 0 as lower bound for the latest. They only count once found is set.
    qint64 start = QDateTime::currentMSecsSinceEpoch();
    qint64 end = 0;
    bool found = false;
    for (const auto &element :
         data.getElements(VlfVoltageOverTimeV1::Category() + QStringLiteral("_detailed"))) {
        if (!element)
            continue;
        // A flat list in which each time is followed by its voltage, with times in milliseconds.
        // For 1000, 5, 4000, 6 the first time is element 0 and the last is element size - 2, so
        // the span runs from 1000 to 4000, which is 3 seconds.
        const QVector<double> samples =
            Analysis::utils::ParseElementAs<VlfVoltageOverTimeV1>(element).value(
                CommonDRELM::Entries::Test::TestPropertyNames::OverTime::VoltageOverTimeSamples);
        // With fewer than two values there is no whole pair, and the index size - 2 below would be
        // negative.
        if (samples.size() < 2)
            continue;
        start = std::min(start, qint64(samples.first()));
        end = std::max(end, qint64(samples.at(samples.size() - 2)));
        found = true;
    }
    // The integer division drops the rest: 3500 ms give 3 seconds, and less than a second gives 0.
    // FormatDuration shows 0 and -1 alike as "n/a".
    return found ? std::abs((end - start) / 1000) : -1;
}

// The temperatures stored with the shots of the core (of every shot without core), in the
// summary's form; empty when no shot holds one (a shot without reply holds an empty text).
QString TestSetupStoredTemperature(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                   const Analysis::DacTestDataInformation &data,
                                   const QVariant &topology, const QString &core)
{
    using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
    using CommonDRELM::Entries::Test::DacTestSummaryV1;
    const auto &quantity = CommonDRELM::Entries::Test::ResultValues::Temperature;
    // A temporary summary, given just the topology, so that key and text are made by the same
    // class as those of the analysed summary and the fallback looks the same in print.
    DacTestSummaryV1 summary;
    summary.setVariant(CommonDRELM::Entries::Test::TestSummaryPropertyNames::Topology, topology);
    const QString key = summary.statisticsKey(quantity, core);
    // A key equal to the plain quantity name means that the statistics are not kept per core, so
    // the shots of all cores count. Otherwise only shots of the given core do.
    const bool ofCore = key != quantity.name();
    QVector<QPointF> samples;
    for (const QString &uuid : data.getShotUuids()) {
        const CommonDRELM::Entries::Test::ShotV1 shot = data.getShot(uuid);
        // The core is tested first, so the temperature is extracted only from shots that count. A
        // shot whose extraction fails adds no sample, so the 0.0 set here does not enter the
        // statistics.
        double temperature = 0.0;
        if ((!ofCore || shot.coreName() == core) &&
            CommonDRELM::DAC::utils::ExtractEnvironmentConditionValue(
                reader, shot,
                CommonDRELM::Entries::Results::Space1D::EnvironmentPropertyNames::Temperature
                    .name(),
                quantity.converterName(), temperature))
            samples << QPointF(shot.targetVoltage(), temperature);
    }
    if (samples.isEmpty())
        return QString();
    // Stored under the key computed above for the same quantity and core that statisticText is
    // asked for in the next line; under another key the text would not find these samples.
    summary.setStatistics({{key, DacStatisticsContainerV1::FromSamples(samples)}});
    return summary.statisticText(reader, quantity, core);
}

} // namespace

TestSetupSectionGenerator::TestSetupDataSource::TestSetupDataSource(const QString &sectionId,
                                                                    QObject *parent)
    : AbstractDataSource<TestSetupSourceData>(sectionId, parent)
{}

// With the section id "Setup1", "Setup1CablePhase" is column 0 and "Setup1Widget" column 1. The
// numbers have to agree with those in value().
int TestSetupSectionGenerator::TestSetupDataSource::columnIndexByName(const QString &column) const
{
    if (column == sectionId + QStringLiteral("CablePhase"))
        return 0;
    if (column == sectionId + QStringLiteral("Widget"))
        return 1;
    return -1;
}

QVariant TestSetupSectionGenerator::TestSetupDataSource::value(int column, bool *ok, int) const
{
    // Set from the column number alone, before the row is read, so a valid column reports true
    // even when its content is empty.
    if (ok)
        *ok = column == 0 || column == 1;
    const TestSetupSourceData row = currentData();
    if (column == 0)
        return row.coreName;
    if (column == 1)
        return QVariant::fromValue(row.widget);
    return QVariant();
}

QVariant TestSetupSectionGenerator::TestSetupDataSource::value(const QString &column, bool *ok,
                                                               int role) const
{
    return Support::ValueByName(*this, column, ok, role);
}

// Renderer and table view have no parent and are deleted by the destructor. The data source is a
// child of this object and is deleted there too; a QObject deleted early leaves its parent's list,
// so it is not deleted twice.
TestSetupSectionGenerator::TestSetupSectionGenerator(NCReport *report,
                                                     ReportInformationSource *informationSource,
                                                     const QString &sectionId, QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
    , widgetRenderer(new ReportDataSourceWidgetRenderer())
    , tableView(new QTableView())
    , dataSource(new TestSetupDataSource(sectionId, this))
{}

TestSetupSectionGenerator::~TestSetupSectionGenerator()
{
    delete widgetRenderer;
    // The view goes while the cableModel member still exists, since members are destroyed after
    // this body. The view therefore does not outlive the model it shows.
    delete tableView;
    delete dataSource;
}

QString TestSetupSectionGenerator::getTitle() const
{
    return TestSetupTr("Test Setup");
}

QString TestSetupSectionGenerator::getComment()
{
    return Support::CommentHtml(getEditorWidget());
}

// 3725 seconds give 1 hour, 2 minutes and 5 seconds, printed as "01h 02m 05s". Two digits are a
// minimum, not a limit: 360000 seconds print as "100h 00m 00s". Zero and negative values, such as
// the -1 for an unknown span, print as "n/a".
QString TestSetupSectionGenerator::FormatDuration(const qint64 seconds)
{
    if (seconds <= 0)
        return TestSetupTr("n/a");
    const QLatin1Char zero('0');
    return QStringLiteral("%1h %2m %3s")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

bool TestSetupSectionGenerator::generateDetail()
{
    // Rows and widgets of an earlier run are dropped before anything else, so a repeated
    // generation does not print the same cores twice.
    dataSource->rows.clear();
    widgetRenderer->clearWidgets();
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerWidgetRenderer(widgetRenderer, dataSource, QStringLiteral("CableRenderer"));

    const auto visitor = getInformationSource()->getAnalysisVisitor();
    const auto analysis = visitor ? visitor->getAnalysisContext() : nullptr;
    if (!analysis) {
        MODULE_LOG().warning()
            << "TestSetupSectionGenerator::generateDetail() failed to get analysis visitor";
        return false;
    }
    const Analysis::DacTestContent content = analysis->getTestContent();
    addPartyParameters(content);
    addMeasuredParameters(*analysis, *visitor, content);
    const CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
    // The length comes back as a plain number next to the printed parameter, because the core
    // drawings below need the value and not its formatted text.
    const double cableLength = addCableParameters(cable, visitor->getContext());
    addCableTable(cable);
    addCoreDrawings(cable, cableLength, analysis->getContext());
    // Added after addCoreDrawings, when the data source holds a row for each core.
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

// Puts the section id before the suffix, so that the parameters of different sections do not
// collide: "Setup1" and "Date" give "Setup1Date". The result is not checked here; generateDetail
// asks the report for errors at the end.
void TestSetupSectionGenerator::addParameter(const char *suffix, const QString &text)
{
    getReport()->addParameter(getSectionId() + QLatin1String(suffix), QVariant(text));
}

// Two rules apply to missing data: owner and engineer become an empty text without a label, while
// the location and both cable ends keep their label and show "n/a".
void TestSetupSectionGenerator::addPartyParameters(const Analysis::DacTestContent &content)
{
    using Analysis::DacTestContent;
    const QLocale locale = Support::CurrentLocale();
    const auto meta = content.getMetaInformation();
    // Empty without entry or text; else labelled.
    const auto optional = [](bool missing, const CommonDRELM::DataEntry &entry, const auto &key) {
        // The missing flag decides before the entry is read. An entry that exists but holds an
        // empty text is treated like a missing one, so no label is left without a value.
        const QString text = missing ? QString() : entry.value(key);
        return text.isEmpty() ? text : Support::Labelled(entry, key.name(), text);
    };
    const bool noLocation = content.isMissing(DacTestContent::Location);
    const auto location = content.getLocation();
    const auto place = [&](const auto &key) {
        // Only a missing location entry gives "n/a"; an existing one with an empty field prints
        // the label with nothing after it.
        return Support::Labelled(location, key.name(),
                                 noLocation ? TestSetupTr("n/a") : location.value(key));
    };
    // Converted to local time before the date is taken, since the day can differ: 23:30 UTC on one
    // day is already the next day at UTC+2.
    addParameter("Date", Support::Labelled(meta, MetaNames::Create.name(),
                                           meta.created().toLocalTime().toString(
                                               locale.dateFormat(QLocale::LongFormat))));
    // The owner line prints the customer's contact person, under the description of that property.
    addParameter("CableOwner",
                 optional(content.isMissing(DacTestContent::Customer), content.getCustomer(),
                          CommonDRELM::Entries::Customer::CustomerPropertyNames::ContactPerson));
    namespace LocationNames = CommonDRELM::Entries::Location::LocationPropertyNames;
    addParameter("Location", place(LocationNames::Location));
    addParameter("NearEnd", place(LocationNames::SubStationNear));
    addParameter("FarEnd", place(LocationNames::SubStationFar));
    addParameter("TestEngineer",
                 optional(content.isMissing(DacTestContent::Tester), content.getTester(),
                          CommonDRELM::Entries::Person::PersonPropertyNames::Name));
    // Labelled even when the comment is empty, unlike the owner and engineer lines.
    addParameter("Comments", Support::Labelled(meta, MetaNames::Comment.name(), meta.comment()));
}

void TestSetupSectionGenerator::addMeasuredParameters(
    const Analysis::DacAnalysisContext &analysis,
    const Analysis::DacAnalysisContextVisitor &visitor, const Analysis::DacTestContent &content)
{
    const Analysis::DacTestDataInformation data = analysis.getTestDataInformation();
    // "n/a" is the start value for all three texts, so each parameter is still added when there is
    // no summary.
    QString capacitance = TestSetupTr("n/a");
    QString frequency = capacitance;
    QString temperature = capacitance;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    // The entry itself may be absent; that gives an empty element list, and both cases end in a
    // null summary. When there are several active elements, the first one is used.
    const auto summaryEntry = analysis.getMonitoredEntry(QStringLiteral("test_summary"));
    const auto summaryElements = summaryEntry
                                     ? summaryEntry->getQueryInterface()->getDataElements(
                                           Bramlet::AppData::ActiveElements,
                                           Query::PostProcessor(Query::PassThroughFilter()))
                                     : QList<Analysis::DacAnalysisContext::ElementPtr>();
    const auto summary =
        summaryElements.isEmpty()
            ? nullptr
            : CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::DacTestSummaryV1>(
                  summaryElements.first());
    const QString core = visitor.getCurrentCableCoreName();
    const auto sourceContext = getInformationSource()->getContext();
    if (summary) {
        namespace Quantities = CommonDRELM::Entries::Test::ResultValues;
        // The three statistics are read for the currently analysed core, which is also the core
        // the stored temperatures are searched for below.
        capacitance = summary->statisticText(sourceContext, Quantities::Capacitance, core);
        frequency = summary->statisticText(sourceContext, Quantities::Frequency, core);
        temperature = summary->statisticText(sourceContext, Quantities::Temperature, core);
    }
    // Each shot stores the temperature it was fired at, also where the analysis found no period
    // to summarise: without the summary's value the stored ones are printed.
    if (!summary || temperature == QObject::tr("n/a")) {
        // Reached in two cases. Without a summary the text is this section's own "n/a", translated
        // in another context than the QObject one it is compared with, so the missing summary has
        // to be tested separately.
        const QString stored = TestSetupStoredTemperature(
            sourceContext, data, content.getCable().variant(CableNames::Topology), core);
        // Without stored temperatures the earlier text stays, so the parameter still reads "n/a".
        if (!stored.isEmpty())
            temperature = stored;
    }
    // This call does two things: it adds the "ShotCount" parameter where the measure mode has one,
    // and it returns the note printed with the capacitance.
    const QString capacitanceNote = addShotCountParameter(data);
    addParameter("Capacitance", TestSetupTr("Capacitance") + QStringLiteral(": ") + capacitance);
    // Added even when the note is empty, so the parameter exists in every measure mode.
    addParameter("CapacitanceNote", capacitanceNote);
    addParameter("Frequency", TestSetupTr("Frequency") + QStringLiteral(": ") + frequency);
    addParameter("Temperature", TestSetupTr("Temperature") + QStringLiteral(": ") + temperature);
}

// The parameter keeps the name "ShotCount" in all modes that set it, but its content changes: a
// number of shots in the first three modes, a duration in the VLF mode.
QString
TestSetupSectionGenerator::addShotCountParameter(const Analysis::DacTestDataInformation &data)
{
    // The line below the capacitance when it rests on a default inductance; all shots of a test
    // come from one test set.
    QString capacitanceNote;
    switch (utils::GetMeasureMode(*getInformationSource())) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::DacExtCMeasurementMode:
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        addParameter("ShotCount", TestSetupTr("Measurements") + QStringLiteral(": ") +
                                      QString::number(data.getShotCount()));
        // The guard is needed because first() must not be called on an empty list. Without shots
        // the note stays empty, although the count of shots is still printed.
        if (!data.getShotUuids().isEmpty())
            capacitanceNote = CommonDRELM::DAC::utils::DefaultInductanceWarning(
                data.getShot(data.getShotUuids().first()));
        break;
    // This mode is described by how long the voltage was applied, taken from the recorded samples.
    // Without a usable sample pair the span is -1 and the text reads "n/a".
    case CommonDRELM::DAC::VlfMeasurementMode:
        addParameter("ShotCount", TestSetupTr("Measurement duration") + QStringLiteral(": ") +
                                      FormatDuration(TestSetupVlfSpan(data)));
        break;
    // Other modes add no "ShotCount" parameter at all and return an empty note.
    default:
        break;
    }
    return capacitanceNote;
}

// Prints length, topology and nominal voltage of the cable and returns the length unconverted. The
// context is the one the converters are looked up with.
double TestSetupSectionGenerator::addCableParameters(
    const CommonDRELM::Entries::Cable::CableV1 &cable,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    using CommonDRELM::Entries::Cable::CableV1;
    const auto voltage = TestSetupConverter(context, QStringLiteral("DrelmHighVoltageConversion"));
    const auto length = TestSetupConverter(context, QStringLiteral("DrelmCableLengthConversion"));
    // Held as a peak value: the RMS figure printed below is this divided by the square root of 2,
    // so about 141.4 gives 100.
    const double u0 = cable.value(CableNames::U0);
    const double cableLength = cable.value(CableNames::Length);
    addParameter("OverallCableLength", Support::Labelled(cable, CableNames::Length.name(),
                                                         length.convertValue(cableLength)));
    // FormatProperty takes the cable through a shared pointer, so a copy is made for it; the
    // reference passed in has no shared owner to hand over.
    addParameter("OverallCableTopology",
                 Support::Labelled(cable, CableNames::Topology.name(),
                                   CableV1::FormatProperty(std::make_shared<CableV1>(cable),
                                                           CableNames::Topology.name())));
    addParameter("OverallCableU0",
                 Support::Labelled(cable, CableNames::U0.name(),
                                   TestSetupTr("RMS: %1 Peak: %2")
                                       .arg(voltage.convertValue(u0 / std::sqrt(2.0)),
                                            voltage.convertValue(u0))));
    return cableLength;
}

// Shows the cable's properties as a table. Report and view work on plain pointers, so model and
// view are members that stay until the next run replaces the model or the section is destroyed.
void TestSetupSectionGenerator::addCableTable(const CommonDRELM::Entries::Cable::CableV1 &cable)
{
    // The new model replaces the last run's only after the view has let go of it.
    std::unique_ptr<QStandardItemModel> model(cable.getCableModel(QString()).data());
    tableView->setModel(model.get());
    cableModel = std::move(model);
    // The heights can only be set after setModel, because the view has no rows before that. The
    // test of cableModel covers a cable that delivers no model.
    for (int row = 0; cableModel && row < cableModel->rowCount(); ++row)
        tableView->setRowHeight(row, TestSetupRowHeight);
    tableView->horizontalHeader()->setMinimumHeight(TestSetupRowHeight);
    tableView->horizontalHeader()->setMinimumSectionSize(TestSetupSectionSize);
    tableView->horizontalHeader()->setStretchLastSection(true);
    // Model and view are registered under separate names, "CableModel" and "CableView" after the
    // section id, and both refer to the same model set above.
    getReport()->addItemModel(cableModel.get(), getSectionId() + QStringLiteral("CableModel"));
    getReport()->addTableView(tableView, getSectionId() + QStringLiteral("CableView"));
}

// Adds one row and one widget per core, in the order in which the cable lists them. A cable
// without cores leaves the data source empty.
void TestSetupSectionGenerator::addCoreDrawings(
    const CommonDRELM::Entries::Cable::CableV1 &cable, const double cableLength,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &analysisContext)
{
    using CommonDRELM::Entries::Cable::CableCoreV1;
    for (const CableCoreV1 &core : cable.value(CableNames::Cores)) {
        // Created without a parent widget. Each core is drawn with the same overall cable length,
        // since the length belongs to the cable and not to the core.
        auto *widget = new LayoutElements::Analysis::Widgets::CableCoreWidget(
            analysisContext, core, cableLength, nullptr, false);
        // The row and the renderer get the same widget pointer, which is why generateDetail clears
        // both together.
        dataSource->rows.append({core.value(CableNames::Name), widget});
        widgetRenderer->addWidget(widget);
    }
}

} // namespace ReportGeneration::Generators
