/*
 * Copies the recorded pages of a preview output and replays them whenever the dialog asks for a
 * repaint, so setOutput must come before the window is shown.
 */
#include "NCReportPreviewWindow.h"

#include "NCReportOutput.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

NCReportPreviewWindow::NCReportPreviewWindow(QWidget *parent, Qt::WindowFlags flags,
                                             const QString &title, const QString &subTitle)
    : QPrintPreviewDialog(parent, flags)
{
    setWindowTitle(subTitle.isEmpty() ? title : title + QStringLiteral(" - ") + subTitle);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &NCReportPreviewWindow::paintPages);
}

NCReportPreviewWindow::~NCReportPreviewWindow() = default;

void NCReportPreviewWindow::setOutput(NCReportOutput *output)
{
    m_pages.clear();
    // The type code is what makes the static_cast below valid; null or another kind leaves the
    // window without pages.
    if (output && output->output() == NCReportOutput::Preview) {
        const auto *preview = static_cast<NCReportPreviewOutput *>(output);
        m_pages = preview->pages();
        m_pageSize = preview->pageSizeMM();
        printer()->setPageLayout(QPageLayout(QPageSize(m_pageSize, QPageSize::Millimeter),
                                             QPageLayout::Portrait, QMarginsF()));
    }
}

void NCReportPreviewWindow::paintPages(QPrinter *printer) const
{
    // Puts the origin at the paper's corner; the pictures already contain the margins.
    printer->setFullPage(true);
    QPainter painter;
    if (m_pages.isEmpty() || !painter.begin(printer))
        return;
    // A picture scales itself to the resolution of the device it is played on.
    for (int index = 0; index < m_pages.size(); ++index) {
        // begin() has opened the first page already.
        if (index > 0)
            printer->newPage();
        painter.drawPicture(0, 0, m_pages.at(index));
    }
    painter.end();
}
