#pragma once

#include "ReportEngineExport.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class NCReportDataSource;
class NCReportGraphRenderer;
class NCReportOutput;
class QAbstractItemModel;
class QIODevice;
class QTableView;

namespace ReportEngine {
class ReportRun;
struct ReportTemplate;
struct RunInput;
} // namespace ReportEngine

// The report object: a template, the parameters, data sources, item models and graph
// renderers of one run, and the run itself into a PDF file or into preview pages (A4 or the
// template's page size, laid out in millimetres). A run is synchronous on the calling thread,
// which serves no events meanwhile, or started on a thread of its own, whose calls the calling
// thread's event loop serves; everything handed over must live until reportEnds, and a run asked
// for while one runs is refused. See DESIGN.md.
class REPORTENGINE_EXPORT NCReport : public QObject
{
    Q_OBJECT

public:
    explicit NCReport(QObject *parent = nullptr);
    ~NCReport() override;

    // Reads and parses the template; a template that cannot be read or parsed is refused with
    // an error and the report has no template then.
    void setReportFile(const QString &fileName);
    void setReportDefinition(QIODevice &device);
    QString reportFile() const { return m_reportFile; }

    // Clears the error, the finished state, the output and every data source, model, table
    // view and renderer handed over; the parameters too when parameters is true.
    void reset(bool parameters = true);

    // The same name again replaces the value.
    void addParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const { return m_parameters.value(name); }
    // A data source that a detail names by its id; registered ids take the place of the
    // template's declaration. Not owned.
    void addCustomDataSource(NCReportDataSource *dataSource);
    // The rows of a data source declared as a model source with this model id. Not owned.
    void addItemModel(QAbstractItemModel *model, const QString &id);
    void addTableView(QTableView *view, const QString &id);
    // Paints every graph item whose class id equals the renderer's id. Not owned.
    void addGraphItemRenderer(NCReportGraphRenderer *renderer);

    // Return after reportEnds.
    bool runReportToPDF(const QString &fileName);
    bool runReportToPreview();
    // Return at once, false when refused; sectionProgress and reportEnds come from the event loop.
    bool startReportToPDF(const QString &fileName);
    bool startReportToPreview();
    // The output of the last run; the preview pages after a preview run.
    NCReportOutput *output() const { return m_output.get(); }

    bool hasError() const { return !m_error.isEmpty(); }
    QString lastErrorMsg() const { return m_error; }
    bool reportDone() const { return m_done; }

Q_SIGNALS:
    // Once per detail of the template, when the detail is done (printed or left out).
    void sectionProgress(const QString &detailId);
    // At the end of every run, also a failed one.
    void reportEnds();

private:
    // A null file name runs the preview.
    bool run(const QString &pdfFileName);
    bool start(const QString &pdfFileName);
    // False when a run is going; else clears the outcome of the last run.
    bool beginRun();
    ReportEngine::RunInput runInput();
    void takeResult(ReportEngine::ReportRun &run);
    bool endRun();

    QString m_reportFile;
    std::shared_ptr<const ReportEngine::ReportTemplate> m_template;
    QByteArray m_templateSource; // the text m_template was parsed from
    QHash<QString, QVariant> m_parameters;
    QHash<QString, QPointer<NCReportDataSource>> m_dataSources;
    QHash<QString, QPointer<QAbstractItemModel>> m_models;
    QHash<QString, QPointer<QTableView>> m_tableViews;
    QHash<QString, NCReportGraphRenderer *> m_renderers;
    std::unique_ptr<NCReportOutput> m_output;
    QString m_error;
    bool m_done = false;
    bool m_running = false;
    ReportEngine::ReportRun *m_run = nullptr; // a started run until it ends
};
