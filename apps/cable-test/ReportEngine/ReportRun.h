#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class NCReportDataSource;
class NCReportGraphRenderer;
class NCReportOutput;
class QAbstractItemModel;
class QThread;

namespace ReportEngine {

struct ReportTemplate;
class CallerThreadCalls;

// What one run reads: the template and what was handed to the report object.
struct RunInput
{
    std::shared_ptr<const ReportTemplate> reportTemplate;
    QHash<QString, QVariant> parameters;
    std::function<NCReportDataSource *(const QString &id)> customSource;
    std::function<QAbstractItemModel *(const QString &modelId)> model;
    QHash<QString, NCReportGraphRenderer *> renderers;
    std::function<void(const QString &detailId)> progress;
};

// Lays the template out page by page and paints it: page header, report header, each detail
// (group header once, the detail zone once per row, group footer once), page footer. What the
// input reaches (data sources, models, renderers, progress) is called on the thread the run was
// made on, and no more once the owner is gone; a run whose owner went writes no file.
class ReportRun : public QObject
{
public:
    using Ended = std::function<void(ReportRun &run)>;

    ReportRun(RunInput input, QObject *owner);
    ~ReportRun() override;

    // On the calling thread, which serves no events meanwhile.
    bool toPdf(const QString &fileName);
    bool toPreview();
    // The same on a thread of the run's own; they return at once. The calling thread's event
    // loop serves the run's calls, then calls ended with the run, which deletes itself after.
    // An exit of the application stops the run first and ends it failed.
    void startPdf(const QString &fileName, Ended ended);
    void startPreview(Ended ended);
    // Ends a started run without calling ended: it makes no more calls, writes no file and is
    // deleted at once, or when its thread ends if a call into the owner is under way.
    void abandon();

    bool done() const { return m_done; }
    // The output is there also when the run failed.
    std::unique_ptr<NCReportOutput> takeOutput();
    QString error() const { return m_error; }

private:
    bool paintPdf(const QString &fileName);
    bool paintPreview();
    // False, with the error, when the run was stopped.
    bool completed(bool laidOut);
    void start(std::function<bool()> paint, Ended ended);
    void finish();

    const RunInput m_input;
    const std::unique_ptr<CallerThreadCalls> m_caller;
    std::unique_ptr<NCReportOutput> m_output;
    std::unique_ptr<QThread> m_thread;
    Ended m_ended;
    QString m_error;
    bool m_done = false;
    bool m_finished = false;
};

} // namespace ReportEngine
