/*
 * Turns the current analysis into a printed report, as a PDF in the reports folder or as a preview
 * window. The constructor builds one generator per section around a shared information source and
 * connects the editor form's buttons to it. A request first waits for calibration entries if they
 * are needed, then generateReport picks the template, advances the report counter and queues
 * header, sections, footer and output run as steps on the event loop. Each step fills the shared
 * NCReport and a failing one ends the run. Once the output run has started, the end comes through
 * NCReport's reportEnds signal, and a source set in the meantime is applied then.
 */
#include "ReportGenerator.h"

#include "AppendixSectionGenerator.h"
#include "ConclusionSectionGenerator.h"
#include "DFAnalysisSectionGenerator.h"
#include "PDLocationMappingSectionGenerator.h"
#include "PDTestResultSectionGenerator.h"
#include "ReportGeneratorSupport.h"
#include "TDRCalibrationResultSectionGenerator.h"
#include "TestSetupSectionGenerator.h"
#include "VlfAnalysisSectionGenerator.h"
#include "VlfPatternTestResultSectionGenerator.h"

#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <ReportGeneration/SectionIds.h>
#include <ReportGeneration/utils.h>

#include <DacUtils/PersistentAttribute.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <NCReport.h>
#include <NCReportOutput.h>
#include <NCReportPreviewWindow.h>
#include <Shared/Logging/Log.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QStackedWidget>

#include <functional>
#include <utility>

#include <unistd.h>

namespace ReportGeneration::Generators {

namespace {

// Translation context of every GeneratorTr text. Texts are looked up under this exact string, so a
// different one finds no translation and the source text is shown.
const char GeneratorContext[] = "ReportGeneration::Generators::ReportGenerator";
const QString GeneratorReportsFolder = QStringLiteral("DAC Analysis Reports");
const QString GeneratorTemplateOverride = QStringLiteral("DACReportTemplate.ncr");
// Path elements of the stored counter behind the report numbers. GetReportCounter and
// IncrementReportCounter must build the same path from them, or the number read would not be the
// one written.
const QStringList GeneratorCounterElements{QStringLiteral("dac"), QStringLiteral("analysis"),
                                           QStringLiteral("report_generator_counter")};
const auto GeneratorRootContext = static_cast<Shared::GuiContexts::Type>(0);

QString GeneratorTr(const char *text)
{
    return QCoreApplication::translate(GeneratorContext, text);
}

using SectionFactory = std::function<AbstractSectionGenerator *(
    NCReport *, ReportInformationSource *, const QString &, QObject *)>;

// Gives every section class the same factory signature, so that the constructor can create them
// all in one loop. A class used here needs a constructor taking report, source, identifier and
// parent.
template<typename Section> SectionFactory GeneratorSection()
{
    return [](NCReport *report, ReportInformationSource *source, const QString &id,
              QObject *parent) { return new Section(report, source, id, parent); };
}

// The sections by identifier, in report order.
QList<QPair<QString, SectionFactory>> GeneratorSections()
{
    // The constructor adds the editor pages in this order. An identifier that utils::GetSectionIds
    // may return needs an entry here, because generateSection treats an unknown one as a failure
    // and the run stops.
    return {
        {SectionIds::TestSetup, GeneratorSection<TestSetupSectionGenerator>()},
        {SectionIds::TdrCalibration, GeneratorSection<TDRCalibrationResultSectionGenerator>()},
        {SectionIds::PdTestResult, GeneratorSection<PDTestResultSectionGenerator>()},
        {SectionIds::PdLocationMapping, GeneratorSection<PDLocationMappingSectionGenerator>()},
        {SectionIds::DfAnalysis, GeneratorSection<DFAnalysisSectionGenerator>()},
        {SectionIds::Conclusion, GeneratorSection<ConclusionSectionGenerator>()},
        {SectionIds::VlfTestResult, GeneratorSection<VlfAnalysisSectionGenerator>()},
        {SectionIds::VlfPatternTestResult,
         GeneratorSection<VlfPatternTestResultSectionGenerator>()},
        {SectionIds::Appendix, GeneratorSection<AppendixSectionGenerator>()},
    };
}

bool RegisterSettingsKey(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::GuiContexts::Type &type, const bool &create,
                         const QStringList &elements)
{
    return DacUtils::CreatePersistentAttribute(reader, type, create, QString(), elements);
}

// The reports folder lies in the machine's public documents: a template there is taken only
// when it and its folder belong to the user running the program and no one else may change them,
// so that no other user decides what this user's reports say.
bool IsOwnerOnly(const QString &path, QString &why)
{
    // Either write bit is enough to refuse. A file with mode 0644 passes this test, one with mode
    // 0664 does not.
    const QFile::Permissions others = QFile::WriteGroup | QFile::WriteOther;
    // The folder is checked as well as the file, since whoever may write to the folder can replace
    // the file in it. The reason in why is set on refusal and left untouched otherwise.
    for (const QFileInfo &info : {QFileInfo(path), QFileInfo(QFileInfo(path).absolutePath())}) {
        if (info.ownerId() != ::getuid()) {
            why = QStringLiteral("%1 belongs to another user").arg(info.absoluteFilePath());
            return false;
        }
        if (info.permissions() & others) {
            why = QStringLiteral("%1 may be changed by its group or others")
                      .arg(info.absoluteFilePath());
            return false;
        }
    }
    return true;
}

// Creates the reports folder on first use. QDir::cd leaves the directory unchanged when it fails,
// so if the folder cannot be created the public documents directory itself is returned.
QDir GetReportsDirectory()
{
    QDir directory = CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true);
    if (!directory.cd(GeneratorReportsFolder)) {
        directory.mkpath(GeneratorReportsFolder);
        directory.cd(GeneratorReportsFolder);
    }
    return directory;
}

// Looks up a module's version under two paths, first versions/module/raw identifier, then the same
// with an extra "version" element before the identifier. A default-constructed result means that
// neither was found or that there is no configuration; generateFooter tests for that to fall back
// to the suite's version.
Shared::VersionInformation::VersionInformation
GetModuleVersionInformation(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                            const QString &moduleName)
{
    using Shared::VersionInformation::VersionInformation;
    Utilities::GuiContextVisitor visitor(reader);
    const auto appConfig = visitor.getAppConfig();
    const auto read = [&](const QStringList &elements) {
        QVariant value;
        const QString path = visitor.getAttributePath(GeneratorRootContext, elements);
        if (!appConfig || !appConfig->getAttributesQueryInterface()->readAttributeValue(
                              path, value, qMetaTypeId<VersionInformation>()))
            return VersionInformation();
        return value.value<VersionInformation>();
    };
    const QString raw = VersionInformation::GetRawVersionInformationIdentifier();
    const VersionInformation direct = read({QStringLiteral("versions"), moduleName, raw});
    if (!direct.isDefaultConstructed())
        return direct;
    return read({QStringLiteral("versions"), moduleName, QStringLiteral("version"), raw});
}

// The letters and digits among the first three characters, upper-cased: the identifier is part of
// the PDF's file name, which a location such as "../x" must not lead out of the reports folder.
QString GeneratorIdPrefix(const QString &location)
{
    // "St. Gallen" gives "ST", because the dot takes one of the three places and is then dropped.
    // "../x" gives an empty prefix, which leaves the report identifier with its number alone.
    QString prefix;
    for (const QChar character : location.left(3))
        if (character.isLetterOrNumber())
            prefix += character;
    return prefix.toUpper();
}

} // namespace

// The sections and the editor form keep the address of informationSource, so the object must stay
// in place for as long as they live; a new test is assigned into it instead of replacing it.
ReportGenerator::ReportGenerator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const QString &analysisReference,
                                 const QString &headerParameterPrefix,
                                 const QString &footerParameterPrefix, QWidget *parent)
    : QObject(parent)
    , Utilities::GuiContextVisitor(reader)
    , informationSource(reader, analysisReference)
    , report(std::make_shared<NCReport>(this))
    , editorFormWidget(new ReportGeneratorEditorFormWidget(&informationSource, parent),
                       [](ReportGeneratorEditorFormWidget *form) { form->deleteLater(); })
    , headerParameterPrefix(headerParameterPrefix)
    , footerParameterPrefix(footerParameterPrefix)
{
    // Called for its side effect, the result is not needed: it creates the counter attribute when
    // the configuration has none yet.
    GetReportCounter(reader);
    for (const auto &[id, create] : GeneratorSections()) {
        // The deleter hands the section to deleteLater, so its destruction waits for the event
        // loop and does not happen in the middle of one of its own event handlers.
        std::shared_ptr<AbstractSectionGenerator> section(
            create(report.get(), &informationSource, id, this),
            [](AbstractSectionGenerator *generator) { generator->deleteLater(); });
        sectionGenerators.insert(id, section);
        // A section without an editor page is still kept in sectionGenerators and generated; it
        // merely adds nothing to the form.
        if (QWidget *page = section->getEditorWidget())
            editorFormWidget->addSectionEditorFormWidget(id, page);
    }
    connect(editorFormWidget.get(), &ReportGeneratorEditorFormWidget::generateReport, this,
            &ReportGenerator::generatePdf);
    connect(editorFormWidget.get(), &ReportGeneratorEditorFormWidget::generatePreview, this,
            &ReportGenerator::generatePreview);
    connect(editorFormWidget->getSectionEditorContainer(), &QStackedWidget::currentChanged, this,
            &ReportGenerator::onSectionEditorContainerStackIndexChanged);
    // The output run reports its end through this signal, not through the return value of the
    // start call. Without the connection generating would stay set after a started run and later
    // requests would be ignored.
    connect(report.get(), &NCReport::reportEnds, this,
            &ReportGenerator::onReportGenerationFinished);
    connect(report.get(), &NCReport::sectionProgress, this,
            &ReportGenerator::onReportGenerationSectionFinished);
}

ReportGenerator::~ReportGenerator() = default;

// The generator keeps its share of ownership, so callers must not delete the form.
ReportGeneratorEditorFormWidget *ReportGenerator::getEditorFormWidget() const
{
    return editorFormWidget.get();
}

// Gives out the live source, not a copy. A change made through the pointer is seen at once by the
// sections, even during a run, whereas setInformationSource holds a new source back until the run
// has ended.
ReportInformationSource *ReportGenerator::getInformationSource()
{
    return &informationSource;
}

void ReportGenerator::setInformationSource(const ReportInformationSource &source)
{
    // The steps still to run read the test they started with.
    if (generating) {
        // Holds one source: when several arrive during a run, the last one replaces the others and
        // endGeneration applies it.
        deferredSource = source;
        return;
    }
    // Assigned in place, so the pointers held by the sections and the form stay valid and read the
    // new test. The caption is then refreshed for index 0, since the list of sections and their
    // titles may depend on the test.
    informationSource = source;
    editorFormWidget->setInformationSource(&informationSource);
    onSectionEditorContainerStackIndexChanged(0);
}

// Reads the stored counter and creates it with 1 when it is missing. Without a configuration, or
// when the value cannot be read, the answer is 1 and nothing is stored.
qlonglong
ReportGenerator::GetReportCounter(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    Utilities::GuiContextVisitor visitor(reader);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return 1;
    const QString path =
        visitor.getAttributePath(Shared::GuiContexts::Modules, GeneratorCounterElements);
    if (const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path)) {
        QVariant value;
        if (!attribute->readValue(value, QMetaType::LongLong))
            return 1;
        if (value.userType() == QMetaType::LongLong)
            return value.toLongLong();
        // A value of another type is converted, so the text "12" counts as 12. Text that is no
        // number counts as 0, and the next increment then stores 1.
        bool converts = false;
        const qlonglong converted = value.toLongLong(&converts);
        return converts ? converted : 0;
    }
    MODULE_LOG().log() << "ReportGenerator::GetReportCounter() create and register report counter "
                          "attribute with path="
                       << path;
    appConfig->getAttributesManipulationInterface()->createAttribute(
        path, QVariant(qlonglong(1)), Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::ReadWriteAccess);
    // The attribute has just been created above, so the key is registered with create set to
    // false.
    RegisterSettingsKey(reader, Shared::GuiContexts::Modules, false, GeneratorCounterElements);
    return 1;
}

qlonglong ReportGenerator::IncrementReportCounter(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    // GetReportCounter creates a missing attribute first, so the write below finds one. With a
    // stored 1 this writes and returns 2; without a configuration it also returns 2 but stores
    // nothing, and later reads still give 1.
    const qlonglong value = GetReportCounter(reader) + 1;
    Utilities::GuiContextVisitor visitor(reader);
    if (const auto appConfig = visitor.getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            visitor.getAttributePath(Shared::GuiContexts::Modules, GeneratorCounterElements),
            QVariant(value), Bramlet::Notification::PostUpdate);
    return value;
}

// Builds the identifier from a location prefix and the current counter, without changing the
// counter. Location "Berlin" and counter 7 give "BER007"; three digits are a minimum, so 1234
// gives "BER1234". Without an analysis or a location the prefix is "DAC".
QString ReportGenerator::getReportId() const
{
    QString prefix = QStringLiteral("DAC");
    const auto visitor = informationSource.getAnalysisVisitor();
    if (visitor && visitor->hasAnalysisContext()) {
        const auto content = visitor->getAnalysisContext()->getTestContent();
        if (!content.isMissing(Analysis::DacTestContent::Location))
            prefix = GeneratorIdPrefix(content.getLocation().location());
    }
    // The prefix holds letters and digits only, so it cannot bring in a percent sign that the
    // second arg would take for a place marker.
    return QStringLiteral("%1%2").arg(prefix).arg(GetReportCounter(getContext()), 3, 10,
                                                  QLatin1Char('0'));
}

// Chooses the template for the next run: the user's own file from the reports folder if it is
// accepted and loads, else the built-in one for the current source. Having neither is logged here
// but does not stop the run at this point.
void ReportGenerator::checkReportFile()
{
    const QString file = GetReportsDirectory().absoluteFilePath(GeneratorTemplateOverride);
    QString refused;
    if (QFileInfo::exists(file) && !IsOwnerOnly(file, refused)) {
        MODULE_LOG().warning() << "ReportGenerator::checkReportFile() report template file " << file
                               << " is not used: " << refused;
    } else if (QFileInfo::exists(file)) {
        // An error of an earlier run must not count against this file.
        if (report->hasError())
            report->reset(true);
        report->setReportFile(file);
        // A file that does not load leaves the report without template: the built-in one
        // takes its place.
        if (!report->hasError()) {
            MODULE_LOG().log() << "ReportGenerator::checkReportFile() report template " << file;
            return;
        }
        MODULE_LOG().warning() << "ReportGenerator::checkReportFile() report template file " << file
                               << " cannot be used: " << report->lastErrorMsg();
        report->reset(true);
    }
    // Reached when there is no override, when its permissions were refused or when it failed to
    // load. In the last case the reset above has already removed the error, so it is not held
    // against the built-in template.
    const QString builtIn = utils::GetReportTemplateFileName(informationSource);
    if (!builtIn.isEmpty()) {
        report->setReportFile(builtIn);
        MODULE_LOG().log() << "ReportGenerator::checkReportFile() report template " << builtIn;
        return;
    }
    MODULE_LOG().warning()
        << "ReportGenerator::checkReportFile() no report template file available";
}

// Prepares the run and queues its steps. It returns true before any step has run, so success or
// failure is reported later through finishGeneration. The caller must have set reportRun,
// currentOutput and generating beforehand.
bool ReportGenerator::generateReport()
{
    checkReportFile();
    // Advanced before the steps are queued, so header, footer and PDF name all read the same new
    // number. A preview takes a number too. Starting from a fresh counter of 1, the first report
    // is numbered 002.
    IncrementReportCounter(getContext());
    informationSource.updateDiagramsAndWidgets();
    editorFormWidget->setGenerationRunning(true);
    editorFormWidget->setGenerationFinished(false);
    editorFormWidget->setProgressValue(0);
    if (report->hasError() || report->reportDone())
        report->reset(true);
    pendingSectionIds = utils::GetSectionIds(informationSource);
    pendingSteps.clear();
    pendingSteps.append({[this] { return generateHeader(); },
                         "ReportGenerator::generateReport() header generation failed:"});
    pendingSteps.append({[this] { return generateSections(); },
                         "ReportGenerator::generateReport() section generation failed:"});
    pendingSteps.append({[this] { return generateFooter(); },
                         "ReportGenerator::generateReport() footer generation failed:"});
    // Must stay last: the output run prints the parameters and section data that the steps before
    // it have put into the report.
    pendingSteps.append(reportRun);
    queueNextStep();
    return true;
}

void ReportGenerator::queueNextStep()
{
    // Queued even though the caller is on the same object, so control returns to the event loop
    // between steps and the form can repaint its progress.
    QMetaObject::invokeMethod(this, &ReportGenerator::runNextStep, Qt::QueuedConnection);
}

void ReportGenerator::runNextStep()
{
    if (pendingSteps.isEmpty())
        return;
    // The step is taken off the list before it runs, so that generateSections can put its own
    // continuation at the front and have it run next.
    const GenerationStep step = pendingSteps.takeFirst();
    if (!step.run()) {
        // The remaining steps are dropped, so nothing is printed after a failure. reportEnds
        // cannot be relied on for a run that did not start, hence the form and the generating flag
        // are restored here.
        pendingSteps.clear();
        MODULE_LOG().warning() << step.failure << report->lastErrorMsg();
        finishGeneration(true);
        endGeneration();
        return;
    }
    // An empty list is not the end of the report: the last step has merely started the output, and
    // onReportGenerationFinished closes the run.
    if (!pendingSteps.isEmpty())
        queueNextStep();
}

void ReportGenerator::endReportRun()
{
    // The callback is taken out before it is called, so a second end signal finds nothing and
    // returns. It is set once the output has started, which makes this a no-op for signals outside
    // a run.
    const std::function<void()> ended = std::exchange(reportRunEnded, nullptr);
    if (!ended)
        return;
    endGeneration();
    ended();
}

void ReportGenerator::endGeneration()
{
    // Cleared first, because setInformationSource below would otherwise defer the same source
    // again.
    generating = false;
    if (!deferredSource)
        return;
    // Copied before the reset, which destroys the stored source.
    const ReportInformationSource source = *deferredSource;
    deferredSource.reset();
    setInformationSource(source);
}

// Adds the texts of the title page and the section headings as report parameters. An analysis
// context and a cable are required and their absence fails the run; a missing location prints as
// "n/a" and a missing tester leaves the contact lines empty.
bool ReportGenerator::generateHeader()
{
    using Analysis::DacTestContent;
    const auto visitor = informationSource.getAnalysisVisitor();
    if (!visitor || !visitor->hasAnalysisContext()) {
        MODULE_LOG().warning()
            << "ReportGenerator::generateHeader() called without valid analysis visitor instance";
        return false;
    }
    const DacTestContent content = visitor->getAnalysisContext()->getTestContent();
    if (content.isMissing(DacTestContent::Cable)) {
        MODULE_LOG().warning()
            << "ReportGenerator::generateHeader() called without valid cable instance";
        return false;
    }
    const QString cableName =
        content.getCable().value(CommonDRELM::Entries::Cable::CablePropertyNames::Name);
    const QLocale locale = Support::CurrentLocale();
    const QString date = content.getMetaInformation().created().toLocalTime().toString(
        locale.dateFormat(QLocale::LongFormat));
    QString location = GeneratorTr("n/a");
    if (!content.isMissing(DacTestContent::Location))
        location = content.getLocation().location();
    QString contactName, contactAddress, contactMail;
    if (!content.isMissing(DacTestContent::Tester)) {
        const auto tester = content.getTester();
        contactName = tester.name();
        contactAddress = tester.address();
        contactMail = tester.contactDetails();
    }
    const bool vlf =
        utils::GetMeasureMode(informationSource) == CommonDRELM::DAC::VlfMeasurementMode;
    // The VLF headings come from the sections themselves. An identifier without a generator gives
    // an empty title instead of a null access.
    const auto title = [this](const QString &id) {
        const auto section = sectionGenerators.value(id);
        return section ? section->getTitle() : QString();
    };
    const QList<QPair<QString, QString>> parameters{
        {QStringLiteral("reportID"), getReportId()},
        {QStringLiteral("globalDACTestReport"),
         vlf ? GeneratorTr("Vlf Test Report") : GeneratorTr("DAC Test Report")},
        {QStringLiteral("globalTestInfo"), GeneratorTr("Test info")},
        {QStringLiteral("globalTestParameters"), GeneratorTr("Test parameters")},
        {QStringLiteral("globalCableInfo"), GeneratorTr("Cable structure")},
        {QStringLiteral("globalContact"), GeneratorTr("Contact:")},
        {QStringLiteral("globalComments"), GeneratorTr("Comments:")},
        {QStringLiteral("globalSelections"), GeneratorTr("Analysis areas:")},
        {QStringLiteral("globalTDRCalibrationResult"), GeneratorTr("TDR Calibration result")},
        {QStringLiteral("globalHVTestResult"), GeneratorTr("High voltage test results overview")},
        {QStringLiteral("globalPDTestResult"), GeneratorTr("PD test results: PRPDA/PD detection")},
        {QStringLiteral("globalPDMappingResult"),
         GeneratorTr("PD test results: PD location mapping")},
        {QStringLiteral("globalDFResult"), GeneratorTr("Damping Factor analysis")},
        {QStringLiteral("globalConclusion"), GeneratorTr("Conclusion")},
        {QStringLiteral("globalAppendix"), GeneratorTr("Appendix")},
        {QStringLiteral("globalVlfTestResult"), title(SectionIds::VlfTestResult)},
        {QStringLiteral("globalVlfPatternTestResult"), title(SectionIds::VlfPatternTestResult)},
        {headerParameterPrefix + QStringLiteral("MainDescription"),
         GeneratorTr("Offline diagnostic test on %1").arg(cableName)},
        {headerParameterPrefix + QStringLiteral("Location"), location},
        {headerParameterPrefix + QStringLiteral("Date"), date},
        {headerParameterPrefix + QStringLiteral("ContactName"), contactName},
        {headerParameterPrefix + QStringLiteral("ContactAddress"), contactAddress},
        {headerParameterPrefix + QStringLiteral("ContactMail"), contactMail},
    };
    for (const auto &[name, value] : parameters)
        report->addParameter(name, QVariant(value));
    return !report->hasError();
}

// Generates one section per call and puts itself back at the front while identifiers remain. Three
// identifiers thus take three turns of the event loop, and the footer waits until the third is
// done. An empty list succeeds at once.
bool ReportGenerator::generateSections()
{
    if (pendingSectionIds.isEmpty())
        return true;
    if (!generateSection(pendingSectionIds.takeFirst()))
        return false;
    if (!pendingSectionIds.isEmpty())
        pendingSteps.prepend({[this] { return generateSections(); },
                              "ReportGenerator::generateReport() section generation failed:"});
    return true;
}

bool ReportGenerator::generateSection(const QString &id)
{
    const auto section = sectionGenerators.value(id);
    return section && section->generate();
}

bool ReportGenerator::generateFooter()
{
    // The footer names the module that made the report; the main program's "module_name" is
    // the suite's, whose version stands in when the module published none of its own.
    QVariant suiteName;
    const auto appConfig = getAppConfig();
    if (appConfig)
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            getAttributePath(GeneratorRootContext, "module_name"), suiteName, QMetaType::QString);
    const QString moduleName = QStringLiteral(MODULE_NAME);
    Shared::VersionInformation::VersionInformation information =
        GetModuleVersionInformation(getContext(), moduleName);
    // The fallback needs a suite name. If neither lookup gives a version, the footer is still
    // written with whatever the default-constructed information returns.
    if (information.isDefaultConstructed() && !suiteName.toString().isEmpty())
        information = GetModuleVersionInformation(getContext(), suiteName.toString());
    const QString version =
        information.getVersionInformationByIdentifier(Shared::VersionInformation::ProductVersion);
    const bool vlf =
        utils::GetMeasureMode(informationSource) == CommonDRELM::DAC::VlfMeasurementMode;
    // The four values are filled in by one arg call, so a percent sign inside a name or version is
    // not replaced again. The date pattern is translated as well, which lets each language choose
    // its own order.
    const QString text = (vlf ? GeneratorTr("Vlf Test Report: %1 | %2 | %3 v%4")
                              : GeneratorTr("DAC Test Report: %1 | %2 | %3 v%4"))
                             .arg(QDate::currentDate().toString(GeneratorTr("dd.MM.yyyy")),
                                  getReportId(), moduleName, version);
    report->addParameter(footerParameterPrefix + QStringLiteral("Data"), QVariant(text));
    return !report->hasError();
}

// Runs generate once the calibration entries are there. A request made while another is waiting or
// running is dropped, not queued, so repeated clicks start one run.
void ReportGenerator::awaitEntriesThen(const std::function<void()> &generate)
{
    if (awaitingEntries || generating)
        return;
    const auto visitor = informationSource.getAnalysisVisitor();
    const auto analysis =
        visitor && visitor->hasAnalysisContext() ? visitor->getAnalysisContext() : nullptr;
    // Without an analysis, or without a calibration section in the report, there is nothing to
    // wait for. A missing analysis is then caught by generateHeader, which fails the run and so
    // tells the user.
    if (!analysis ||
        !utils::GetSectionIds(informationSource).contains(SectionIds::TdrCalibration)) {
        generate();
        return;
    }
    // The TDR calibration section reads the test's calibration entries, which may still be
    // loading: awaited on the event loop, its look-up then finds them without waiting.
    awaitingEntries = true;
    // The waiting flag is cleared before generate is called, which sets generating in its turn, so
    // new requests stay blocked for the whole run.
    analysis->awaitTdrCalibrationElements(this, {}, [this, generate](const auto &) {
        awaitingEntries = false;
        generate();
    });
}

void ReportGenerator::generatePdf()
{
    awaitEntriesThen([this] { writePdf(); });
}

void ReportGenerator::writePdf()
{
    // Set before anything is queued: from here on setInformationSource defers and awaitEntriesThen
    // refuses further requests.
    generating = true;
    currentOutput = 1;
    // Stored now but run as the last step, after the counter has been advanced. The file name
    // therefore carries the number printed in the report, for example "DAC Test Report
    // BER007.pdf".
    reportRun = {[this] {
                     const bool vlf = utils::GetMeasureMode(informationSource) ==
                                      CommonDRELM::DAC::VlfMeasurementMode;
                     lastPdfFileName = (vlf ? QStringLiteral("VLF Test Report %1")
                                            : QStringLiteral("DAC Test Report %1"))
                                           .arg(getReportId()) +
                                       QStringLiteral(".pdf");
                     const QString path = GetReportsDirectory().absoluteFilePath(lastPdfFileName);
                     if (!report->startReportToPDF(path))
                         return false;
                     // Set when the output has started and called by endReportRun when it ends, so
                     // the form is given the path of a finished file.
                     reportRunEnded = [this, path] {
                         // A failed run wrote no file to show.
                         if (report->hasError())
                             MODULE_LOG().warning()
                                 << "ReportGenerator::generatePdf() pdf generation failed: "
                                 << report->lastErrorMsg();
                         else
                             editorFormWidget->setReportFilePath(path);
                     };
                     return true;
                 },
                 "ReportGenerator::generatePdf() pdf generation failed: "};
    generateReport();
}

void ReportGenerator::generatePreview()
{
    awaitEntriesThen([this] { showPreview(); });
}

// Goes through the same steps as writePdf and differs in the output run: no file path is set, and
// the result opens in a window.
void ReportGenerator::showPreview()
{
    generating = true;
    currentOutput = 0;
    reportRun = {[this] {
                     if (!report->startReportToPreview())
                         return false;
                     reportRunEnded = [this] {
                         if (report->hasError()) {
                             MODULE_LOG().warning()
                                 << "ReportGenerator::generatePreview() preview generation failed: "
                                 << report->lastErrorMsg();
                             return;
                         }
                         // The window has no parent, so WA_DeleteOnClose is what frees it. Being
                         // application-modal, it blocks the editor form until it is closed.
                         auto *window =
                             new NCReportPreviewWindow(nullptr, {}, QString(), QString());
                         window->setOutput(report->output());
                         window->setWindowModality(Qt::ApplicationModal);
                         window->setAttribute(Qt::WA_DeleteOnClose);
                         window->show();
                     };
                     return true;
                 },
                 "ReportGenerator::generatePreview() preview generation failed: "};
    generateReport();
}

// Shows the position and title of the section whose page is open. Index 2 with a progress maximum
// of 7 gives "Section 3 of 7: " and the title. QStackedWidget reports -1 when it has no page left,
// which falls to the invalid-index text.
void ReportGenerator::onSectionEditorContainerStackIndexChanged(int newIndex)
{
    const QStringList ids = utils::GetSectionIds(informationSource);
    QString caption = GeneratorTr("Invalid index provided");
    if (newIndex >= 0 && newIndex < ids.size()) {
        const auto section = sectionGenerators.value(ids.at(newIndex));
        int minimum = 0, maximum = 0;
        editorFormWidget->getProgressRange(minimum, maximum);
        caption = GeneratorTr("Section %1 of %2: %3")
                      .arg(newIndex + 1)
                      .arg(maximum)
                      .arg(section ? section->getTitle() : QString());
    }
    editorFormWidget->setSectionCaption(caption);
}

void ReportGenerator::onReportGenerationFinished()
{
    if (report->hasError()) {
        editorFormWidget->setResultText(QString());
        editorFormWidget->setReportFilePath(QString());
    } else {
        // The template's details advance the bar; a section it does not print (the VLF
        // appendix) has still run.
        int minimum = 0;
        int maximum = 0;
        editorFormWidget->getProgressRange(minimum, maximum);
        editorFormWidget->setProgressValue(maximum);
    }
    // Comes before endReportRun, which may apply a deferred source: the result shown is that of
    // the run just ended, and the form is released before the new test is set.
    finishGeneration(report->hasError());
    endReportRun();
}

// Moves the bar one step for each progress signal of the report. generateReport has set it to 0,
// and onReportGenerationFinished fills up whatever is left after a run without error.
void ReportGenerator::onReportGenerationSectionFinished()
{
    editorFormWidget->setProgressValue(editorFormWidget->getProgressValue() + 1);
}

// Shows the result and releases the form, for failed steps as well as for ended output runs.
// currentOutput is 0 for a preview and 1 for a PDF; it goes back to -1 at the end, and a call in
// that state shows an empty text.
void ReportGenerator::finishGeneration(const bool failed)
{
    QString text;
    if (currentOutput == 0)
        text = failed ? GeneratorTr("Preview generation failed!")
                      : GeneratorTr("Preview generation succeeded!");
    else if (currentOutput == 1)
        text = (failed ? GeneratorTr("Generation of PDF %1 failed!")
                       : GeneratorTr("Generation of PDF %1 succeeded!"))
                   .arg(lastPdfFileName);
    editorFormWidget->setResultText(text);
    editorFormWidget->setGenerationFinished(true);
    editorFormWidget->setGenerationRunning(false);
    currentOutput = -1;
}

} // namespace ReportGeneration::Generators
