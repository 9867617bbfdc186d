#pragma once

#include "ReportEngineExport.h"

#include <QList>
#include <QPicture>
#include <QPrintPreviewDialog>

class NCReportOutput;
class QPrinter;

// Shows the pages of a preview run. The pages are pictures recorded during the run, so the
// window never calls back into data sources or renderers.
class REPORTENGINE_EXPORT NCReportPreviewWindow : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    explicit NCReportPreviewWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {},
                                   const QString &title = QString(),
                                   const QString &subTitle = QString());
    ~NCReportPreviewWindow() override;

    // Takes a copy of the pages of a preview output; any other output shows no page.
    void setOutput(NCReportOutput *output);
    int pageCount() const { return m_pages.size(); }
    // Replays the pages onto the printer, one page each.
    void paintPages(QPrinter *printer) const;

private:
    QList<QPicture> m_pages;
    QSizeF m_pageSize;
};
