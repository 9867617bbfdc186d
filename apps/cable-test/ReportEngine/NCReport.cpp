/*
 * Holds a parsed template and the inputs registered for a report, and runs them through ReportRun,
 * either blocking or in the background. Both ways pass through beginRun(), takeResult() and
 * endRun(), so m_running, m_error and m_output follow the same course. Set the template first, add
 * the inputs, then run; reset() drops the inputs but keeps the template.
 */
#include "NCReport.h"

#include "NCReportDataSource.h"
#include "NCReportGraphRenderer.h"
#include "NCReportOutput.h"
#include "ReportRun.h"
#include "ReportTemplate.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QTableView>

namespace {

// Templates name Arial; the free metric-compatible face takes its place where it is missing.
void SubstituteReportEngineFonts()
{
    // The static initialiser runs once per process, so further report objects add no second
    // substitution.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted)
}

} // namespace

NCReport::NCReport(QObject *parent) : QObject(parent)
{
    SubstituteReportEngineFonts();
}

NCReport::~NCReport()
{
    // A started run holds callbacks that capture this object, so it is told to give up before the
    // members go away.
    if (m_run)
        m_run->abandon();
}

void NCReport::setReportFile(const QString &fileName)
{
    m_reportFile = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // The old template is dropped too, so a run after a failed load reports this error instead
        // of printing the previous report.
        m_template.reset();
        m_templateSource.clear();
        m_error = QStringLiteral("Cannot open the report template %1").arg(fileName);
        return;
    }
    setReportDefinition(file);
}

void NCReport::setReportDefinition(QIODevice &device)
{
    // The text of the template in use again keeps it: a generator sets its file before every run.
    const QByteArray source = device.readAll();
    if (m_template && source == m_templateSource)
        return;
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    // Parsed into a new object, never into the current one, which a run in progress may still
    // share.
    auto parsed = std::make_shared<ReportEngine::ReportTemplate>();
    QString error;
    if (ReportEngine::ReportTemplate::Parse(buffer, *parsed, error)) {
        m_template = std::move(parsed);
        m_templateSource = source;
    } else {
        m_template.reset();
        m_templateSource.clear();
        m_error = QStringLiteral("Invalid report template: %1").arg(error);
    }
}

void NCReport::reset(bool parameters)
{
    // Clearing the error also loses the reason a template failed to load; a run after that reports
    // "No report template".
    m_error.clear();
    m_done = false;
    m_output.reset();
    m_dataSources.clear();
    m_models.clear();
    m_tableViews.clear();
    m_renderers.clear();
    if (parameters)
        m_parameters.clear();
}

void NCReport::addParameter(const QString &name, const QVariant &value)
{
    m_parameters.insert(name, value);
}

void NCReport::addCustomDataSource(NCReportDataSource *dataSource)
{
    // Null is ignored because the id is read from the source itself.
    if (dataSource)
        m_dataSources.insert(dataSource->id(), dataSource);
}

void NCReport::addItemModel(QAbstractItemModel *model, const QString &id)
{
    m_models.insert(id, model);
}

void NCReport::addTableView(QTableView *view, const QString &id)
{
    m_tableViews.insert(id, view);
}

void NCReport::addGraphItemRenderer(NCReportGraphRenderer *renderer)
{
    if (renderer)
        m_renderers.insert(renderer->id(), renderer);
}

bool NCReport::runReportToPDF(const QString &fileName)
{
    return run(fileName);
}

bool NCReport::runReportToPreview()
{
    return run(QString());
}

bool NCReport::startReportToPDF(const QString &fileName)
{
    return start(fileName);
}

bool NCReport::startReportToPreview()
{
    return start(QString());
}

bool NCReport::run(const QString &pdfFileName)
{
    if (!beginRun())
        return false;
    if (m_template) {
        // Slots called during the run may delete this report. The guard then leaves without
        // touching a member.
        const QPointer<NCReport> alive(this);
        ReportEngine::ReportRun reportRun(runInput(), this);
        // A null name, not merely an empty one, selects the preview.
        if (pdfFileName.isNull())
            reportRun.toPreview();
        else
            reportRun.toPdf(pdfFileName);
        if (!alive)
            return false;
        takeResult(reportRun);
    }
    return endRun();
}

bool NCReport::start(const QString &pdfFileName)
{
    // False means that another run is in progress and no reportEnds will come for this call; true
    // promises one, even if the report fails.
    if (!beginRun())
        return false;
    if (!m_template) {
        // Queued so that reportEnds arrives after this call has returned, as a caller of the
        // background variant expects. With this as context the call is dropped if the report is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { endRun(); }, Qt::QueuedConnection);
        return true;
    }
    m_run = new ReportEngine::ReportRun(runInput(), this);
    const auto ended = [this](ReportEngine::ReportRun &run) {
        // Cleared first, so that neither the destructor nor a slot of reportEnds reaches the ended
        // run through m_run.
        m_run = nullptr;
        takeResult(run);
        endRun();
    };
    if (pdfFileName.isNull())
        m_run->startPreview(ended);
    else
        m_run->startPdf(pdfFileName, ended);
    return true;
}

bool NCReport::beginRun()
{
    // One started from inside a run's call would change what that run prints.
    if (m_running)
        return false;
    m_running = true;
    m_output.reset();
    m_done = false;
    // Without a template the error from loading it is kept as the reason for this run's failure;
    // with one, an error left by the previous run is cleared.
    if (m_template)
        m_error.clear();
    else if (m_error.isEmpty())
        m_error = QStringLiteral("No report template");
    return true;
}

ReportEngine::RunInput NCReport::runInput()
{
    // The run holds the template: a report object that goes during the run leaves it whole.
    return {m_template,
            m_parameters,
            [this](const QString &id) { return m_dataSources.value(id).data(); },
            [this](const QString &id) -> QAbstractItemModel * {
                // An item model wins over a table view of the same id. The lookup happens when the
                // run asks, so a null model falls through to the view.
                if (QAbstractItemModel *model = m_models.value(id))
                    return model;
                const QPointer<QTableView> view = m_tableViews.value(id);
                return view ? view->model() : nullptr;
            },
            m_renderers,
            [this](const QString &id) { Q_EMIT sectionProgress(id); }};
}

void NCReport::takeResult(ReportEngine::ReportRun &run)
{
    // The output is taken from a failed run as well; the error is set just when the run did not
    // finish.
    m_output = run.takeOutput();
    if (!run.done())
        m_error = run.error();
}

bool NCReport::endRun()
{
    // Both flags change before the signal, so a slot of reportEnds can already start the next run.
    m_running = false;
    m_done = true;
    Q_EMIT reportEnds();
    return !hasError();
}
