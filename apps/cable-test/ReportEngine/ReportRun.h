#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class NCReportDataSource;
class NCReportGraphRenderer;
class NCReportOutput;
class QAbstractItemModel;
class QObject;

namespace ReportEngine {

struct ReportTemplate;

// What one run reads: the template and what was handed to the report object.
struct RunInput
{
    const ReportTemplate &reportTemplate;
    QHash<QString, QVariant> parameters;
    std::function<NCReportDataSource *(const QString &id)> customSource;
    std::function<QAbstractItemModel *(const QString &modelId)> model;
    QHash<QString, NCReportGraphRenderer *> renderers;
    std::function<void(const QString &detailId)> progress;
};

// Lays the template out page by page and paints it: page header, report header, each detail
// (group header once, the detail zone once per row, group footer once), page footer. The pages
// are laid out and painted on a thread of the run's own while the calling thread serves its
// events; what the input reaches (data sources, models, renderers, progress) is called on the
// calling thread, and no more once the owner is gone.
class ReportRun
{
public:
    ReportRun(const RunInput &input, QObject *owner);

    // The output of the run is set also when the run fails.
    bool toPdf(const QString &fileName, std::unique_ptr<NCReportOutput> &output);
    bool toPreview(std::unique_ptr<NCReportOutput> &output);
    QString error() const { return m_error; }

private:
    const RunInput &m_input;
    QObject *m_owner;
    QString m_error;
};

} // namespace ReportEngine
