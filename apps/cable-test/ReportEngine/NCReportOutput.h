#pragma once

#include "ReportEngineExport.h"

#include <QList>
#include <QPicture>
#include <QSizeF>

// Where a run paints to. Renderers read the type code (output()) and paint only for the kinds
// they support; a code of no kind here (a newer output) paints nothing.
class REPORTENGINE_EXPORT NCReportOutput
{
public:
    enum OutputType : int { Printer = 0, Measure = 1, Pdf = 2, Preview = 3 };

    explicit NCReportOutput(OutputType type);
    virtual ~NCReportOutput();

    int output() const { return m_type; }

private:
    OutputType m_type;
};

// The pages of a preview run, one picture a page. Showing them replays the pictures: nothing that
// the run painted from is needed any more.
class REPORTENGINE_EXPORT NCReportPreviewOutput : public NCReportOutput
{
public:
    explicit NCReportPreviewOutput(const QSizeF &pageSizeMM);

    void addPage(const QPicture &page) { m_pages.append(page); }

    QSizeF pageSizeMM() const { return m_pageSize; }
    QList<QPicture> pages() const { return m_pages; }

private:
    QSizeF m_pageSize;
    QList<QPicture> m_pages;
};
