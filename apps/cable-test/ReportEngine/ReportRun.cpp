/*
 * Lays a report template out into pages and sends them to a PDF file or to recorded pictures.
 * ReportRun owns the input, the output and, for a started run, the thread; paintPdf and
 * paintPreview each build a page sink and hand it to a PageLayouter, which measures zones, breaks
 * pages and paints. Data sources, models and renderers are reached through CallerThreadCalls, so
 * that layout may run on another thread. Layout works in millimetres and converts to device units
 * to measure text or paint. After a stop, completed() turns the outcome into a failure.
 */
#include "ReportRun.h"

#include "NCReportDataSource.h"
#include "NCReportGraphRenderer.h"
#include "NCReportOutput.h"
#include "ReportTemplate.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <type_traits>

namespace ReportEngine {

// Makes the run's calls into what the caller handed over (data sources, item models, renderers,
// the progress report) on the caller's thread: inline when the run is on that thread, else as
// queued calls that its event loop serves while the run's thread waits for each. Once stopped,
// or once the owner of those objects is gone, a call is not made and its result is a default
// one.
class CallerThreadCalls : public QObject
{
public:
    // Must be constructed on the caller's thread: run() compares with this object's thread, and
    // queued calls are delivered there.
    explicit CallerThreadCalls(QObject *owner) : m_owner(owner) {}

    // Blocks until the call has been made or dropped, so a lambda may capture locals by reference.
    // A dropped call yields Result{}, such as a null pointer, false or 0, and the layout code has
    // to cope with that.
    template<typename Call> auto operator()(Call call) -> decltype(call())
    {
        using Result = decltype(call());
        if constexpr (std::is_void_v<Result>) {
            run([&call] { call(); });
        } else {
            Result result{};
            run([&call, &result] { result = call(); });
            return result;
        }
    }

    // On the caller's thread. A call under way ends first; one not begun is not made.
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        // Wakes a run() whose call has not begun. Without this it would sleep on, since serve()
        // returns without notifying once stopped.
        m_changed.notify_all();
    }
    bool stopped() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_stopped;
    }
    // Whether the caller's thread is inside a call now.
    bool serving() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_serving;
    }

private:
    void run(const std::function<void()> &call)
    {
        // A synchronous run would wait for its own event loop for ever, so the call is made
        // directly.
        if (QThread::currentThread() == thread()) {
            make(call);
            return;
        }
        // Held from the check of m_stopped until wait() releases it, so that neither stop() nor
        // serve() can slip in between and have its wake-up lost.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
        m_pending = &call;
        QMetaObject::invokeMethod(
            this, [this] { serve(); }, Qt::QueuedConnection);
        // Ends when the call was made, or when a stop came with none under way. While m_serving is
        // true it waits on even after a stop, because the call lives on this thread's stack and
        // serve() is still using it.
        m_changed.wait(lock, [this] { return !m_pending || (m_stopped && !m_serving); });
        m_pending = nullptr;
    }
    void serve()
    {
        const std::function<void()> *call = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // An event queued before stop() can still arrive after run() has given up waiting.
            if (!m_pending || m_stopped)
                return;
            call = m_pending;
            m_serving = true;
        }
        // Made without the lock: the call may itself lead to stop() or serving(), which take the
        // same non-recursive mutex.
        make(*call);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_serving = false;
            m_pending = nullptr;
        }
        m_changed.notify_all();
    }
    void make(const std::function<void()> &call)
    {
        if (m_owner) {
            call();
            return;
        }
        // A vanished owner counts as a stop, so completed() reports the run as stopped even if
        // stop() was not called.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }

    const QPointer<QObject> m_owner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()> *m_pending = nullptr; // the call the run's thread waits for
    bool m_serving = false;
    bool m_stopped = false;
};

namespace {

// Where the pages go.
class PageSink
{
public:
    virtual ~PageSink() = default;
    // Has to answer before the first startPage(), since PageLayouter reads the resolution in its
    // constructor.
    virtual QPaintDevice *device() = 0;
    virtual QPainter *startPage() = 0;
    virtual void finishPage() = 0;
};

// The file appears when the run has written it whole: a reader that looks at the folder while
// the run goes on (the caller's event loop runs meanwhile) never finds half a report.
class PdfPageSink : public PageSink
{
public:
    PdfPageSink(const QString &fileName, const QSizeF &pageSizeMM)
        : m_file(fileName), m_writer(&m_file)
    {
        // Viewers show the title in place of the file name: the file's name without ".pdf".
        m_writer.setTitle(QFileInfo(fileName).completeBaseName());
        m_writer.setResolution(1200);
        m_writer.setPageLayout(QPageLayout(QPageSize(pageSizeMM, QPageSize::Millimeter),
                                           pageSizeMM.width() > pageSizeMM.height()
                                               ? QPageLayout::Landscape
                                               : QPageLayout::Portrait,
                                           QMarginsF()));
    }
    // On failure a file already at the target name stays as it was: QSaveFile writes to a
    // temporary file and replaces the target in commit().
    bool begin() { return m_file.open(QIODevice::WriteOnly) && m_painter.begin(&m_writer); }
    // The file when the run is done, none when it failed.
    bool end(bool done)
    {
        // Ending the painter writes the rest of the PDF, so it has to come before commit().
        m_painter.end();
        if (done)
            return m_file.commit();
        m_file.cancelWriting();
        return false;
    }
    QPaintDevice *device() override { return &m_writer; }
    QPainter *startPage() override
    {
        if (!m_first)
            m_writer.newPage();
        m_first = false;
        return &m_painter;
    }
    void finishPage() override {}

private:
    // The order of these members matters: m_writer is constructed with the address of m_file, and
    // m_painter is destroyed before the writer it paints on.
    QSaveFile m_file;
    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_first = true;
};

// Records each page as a picture.
class PicturePageSink : public PageSink
{
public:
    PicturePageSink(NCReportPreviewOutput &output, const QRect &pageRect)
        : m_output(output), m_pageRect(pageRect)
    {}
    // An empty picture that is not painted on. It supplies resolution and font metrics also while
    // no page is being recorded.
    QPaintDevice *device() override { return &m_measure; }
    QPainter *startPage() override
    {
        m_page = QPicture();
        m_painter.begin(&m_page);
        return &m_painter;
    }
    void finishPage() override
    {
        m_painter.end();
        m_page.setBoundingRect(m_pageRect);
        m_output.addPage(m_page);
    }

private:
    NCReportPreviewOutput &m_output;
    QRect m_pageRect;
    QPicture m_measure;
    QPicture m_page;
    QPainter m_painter;
};

// The rows of an item model (none without a model); columns by header text or index.
class ItemModelDataSource : public NCReportDataSource
{
public:
    explicit ItemModelDataSource(QAbstractItemModel *model) : m_model(model)
    {
        setDataSourceType(ItemModel);
    }
    int rowCount() const override { return m_model ? m_model->rowCount() : 0; }
    bool open() override
    {
        recno = 0;
        setOpened(true);
        return true;
    }
    bool close() override
    {
        setOpened(false);
        return true;
    }
    bool first() override { return seek(0); }
    bool last() override { return seek(rowCount() - 1); }
    bool next() override { return seek(recno + 1); }
    bool previous() override { return seek(recno - 1); }
    bool hasNext() override { return recno + 1 < rowCount(); }
    // The other moves go through here. A refused move leaves recno as it was, so after next() has
    // returned false at the end, the source still stands on the last row, which the group footer
    // can read. In an empty source last() asks for row -1 and is refused.
    bool seek(int index) override
    {
        if (index < 0 || index >= rowCount())
            return false;
        recno = index;
        return true;
    }
    int size() const override { return rowCount(); }
    QVariant value(int column, bool *ok, int role) const override
    {
        // Bounds are checked at each read, as the model may have lost rows or be gone since the
        // seek. recno is not negative: it starts at 0 and seek() refuses less.
        const bool inside = m_model && column >= 0 && column < m_model->columnCount() &&
                            recno < m_model->rowCount();
        if (ok)
            *ok = inside;
        return inside ? m_model->index(recno, column).data(role < 0 ? Qt::DisplayRole : role)
                      : QVariant();
    }
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        return value(columnIndexByName(column), ok, role);
    }
    bool isValid() const override { return recno >= 0 && recno < rowCount(); }
    int columnIndexByName(const QString &column) const override
    {
        // The first equal header wins, case included; for an unknown name value() gives an invalid
        // QVariant and sets ok to false.
        for (int index = 0; m_model && index < m_model->columnCount(); ++index)
            if (m_model->headerData(index, Qt::Horizontal).toString() == column)
                return index;
        return -1;
    }

private:
    QPointer<QAbstractItemModel> m_model;
};

// Rich text of a report: what it shows is in the template or the parameters, never in files
// that its HTML names. An image it names is an empty one, since the text layout would read the
// file itself for a missing image.
class ReportTextDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
};

// Paints zones onto pages, starting a new page when a zone does not fit.
class PageLayouter
{
public:
    // Keeps references only: input, caller, sink and output must outlive the layouter.
    PageLayouter(const RunInput &input, CallerThreadCalls &caller, PageSink &sink,
                 NCReportOutput &output)
        : m_input(input)
        , m_caller(caller)
        , m_template(*input.reportTemplate)
        , m_sink(sink)
        , m_output(output)
        , m_dotsPerMM(sink.device()->logicalDpiX() / 25.4)
    {}

    bool run(QString &error);

private:
    void startPage();
    void finishPage();
    void newPage()
    {
        finishPage();
        startPage();
    }
    // In mm from the top of the paper. With a page 297 high, margins of 10, a header of 15 and a
    // footer of 12, the body runs from 25 to 275, which is 250 mm. The examples below use this
    // page.
    double bodyTop() const { return m_template.topMargin + m_template.pageHeader.height; }
    double bodyBottom() const
    {
        return m_template.pageSize.height() - m_template.bottomMargin -
               m_template.pageFooter.height;
    }
    // startPage() sets m_y to bodyTop(), so a greater value means that something was printed;
    // 0.001 mm absorbs rounding. Asked before newPage() to avoid leaving an empty page behind.
    bool pageHasBody() const { return m_y > bodyTop() + 0.001; }

    // An item where it prints: pushed down by the growth of the items above it.
    struct PlacedItem
    {
        const TemplateItem *item;
        QRectF rect;
    };
    QList<PlacedItem> place(const TemplateZone &zone, NCReportDataSource *source);
    static double zoneHeight(const TemplateZone &zone, const QList<PlacedItem> &placed);
    void printZone(const TemplateZone &zone, NCReportDataSource *source);
    double zoneHeight(const TemplateZone &zone, NCReportDataSource *source)
    {
        return zoneHeight(zone, place(zone, source));
    }
    // Starts a new page when what follows does not fit below the body printed so far but fits
    // on a page of its own.
    void keepTogether(double height);
    void flowZone(const QList<PlacedItem> &placed, double height, NCReportDataSource *source);
    void paintZone(const QList<PlacedItem> &placed, double top, NCReportDataSource *source);
    double itemHeight(const TemplateItem &item, NCReportDataSource *source);
    // Where an item may end a page, in mm from its top, ascending; its height last.
    QList<double> itemBreaks(const TemplateItem &item, double height, NCReportDataSource *source);
    // Paints the item's part from..to (mm from its top) with its top at the page position;
    // the height it took (a table's repeated first row included).
    double paintItemPart(const PlacedItem &part, double top, double from, double to,
                         NCReportDataSource *source);
    void paintItem(const TemplateItem &item, const QRectF &rectMM, NCReportDataSource *source);
    // Rows first..last - 1; the first row again above them when repeatHeader is set.
    void paintTable(const TemplateItem &item, const QRectF &rect, int first, int last,
                    bool repeatHeader);
    static int tableRows(const TemplateItem &item);
    bool printDetail(const TemplateDetail &detail, QString &error);

    QString itemText(const TemplateItem &item, NCReportDataSource *source) const;
    QFont itemFont(const TemplateItem &item, bool bold) const;
    QRectF toDevice(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_dotsPerMM, mm.y() * m_dotsPerMM, mm.width() * m_dotsPerMM,
                      mm.height() * m_dotsPerMM);
    }
    // Lays rich text out for a width in device units.
    void prepareDocument(QTextDocument &document, const QString &text, const QFont &font,
                         double width);

    const RunInput &m_input;
    CallerThreadCalls &m_caller;
    const ReportTemplate &m_template;
    PageSink &m_sink;
    NCReportOutput &m_output;
    const double m_dotsPerMM;
    // Set from startPage() until finishPage(); nothing can be painted outside that span.
    QPainter *m_painter = nullptr;
    int m_page = 0;
    double m_y = 0;
};

bool PageLayouter::run(QString &error)
{
    // Opened before it is known whether anything prints, so a template whose details are all left
    // out still gives one page with its header and footer.
    startPage();
    printZone(m_template.reportHeader, nullptr);
    for (const TemplateDetail &detail : m_template.details) {
        if (!printDetail(detail, error)) {
            finishPage();
            return false;
        }
        m_caller([this, &detail] { m_input.progress(detail.id); });
    }
    finishPage();
    return true;
}

bool PageLayouter::printDetail(const TemplateDetail &detail, QString &error)
{
    const TemplateDataSource *declared = m_template.dataSource(detail.dataSource);
    NCReportDataSource *source =
        m_caller([this, &detail] { return m_input.customSource(detail.dataSource); });
    std::unique_ptr<ItemModelDataSource> ownSource;
    if (!source) {
        // A custom source that nobody registered has nothing to print.
        if (declared->type == QLatin1String("custom"))
            return true;
        ownSource = std::make_unique<ItemModelDataSource>(
            declared->type == QLatin1String("model")
                ? m_caller([this, declared] { return m_input.model(declared->modelId); })
                : nullptr);
        source = ownSource.get();
    }
    const bool opened = m_caller([source] { return source->open(); });
    // A source that did not open counts as blank and is not asked for its size. With hideIfBlank
    // such a detail is left out without an error; otherwise the failed open ends the run below.
    const bool blank = !opened || m_caller([source] { return source->size(); }) <= 0;
    if (blank && detail.hideIfBlank) {
        if (opened)
            m_caller([source] { source->close(); });
        return true;
    }
    if (!opened) {
        error = m_caller([source] { return source->error()->errorMsg(); });
        if (error.isEmpty())
            error = QStringLiteral("Data source %1 cannot be opened").arg(detail.dataSource);
        return false;
    }
    if (detail.newPage && pageHasBody())
        newPage();
    // A heading stays with the first row, the last row with the group footer: no page ends
    // with a heading alone or begins with the footer alone.
    const double headerHeight = zoneHeight(detail.groupHeader, source);
    const bool rows = !blank && m_caller([source] { return source->first(); });
    // Counts the first row, or the footer when there are no rows. A 10 mm heading and an 8 mm row
    // at m_y 260 would end at 278, past 275, so both go to the next page.
    keepTogether(headerHeight + zoneHeight(rows ? detail.zone : detail.groupFooter, source));
    printZone(detail.groupHeader, source);
    if (rows) {
        do {
            // With size() 10 the last row is row 9. Row and footer are measured as one block here,
            // though printed as two zones.
            if (m_caller([source] { return source->currentRow() >= source->size() - 1; }))
                keepTogether(zoneHeight(detail.zone, source) +
                             zoneHeight(detail.groupFooter, source));
            printZone(detail.zone, source);
        } while (m_caller([source] { return source->next(); }));
    }
    // Footer items may still read the source, so it is closed only after this.
    printZone(detail.groupFooter, source);
    m_caller([source] { source->close(); });
    return true;
}

void PageLayouter::startPage()
{
    // Counted before painting: the page header may print the number, and the footer, painted by
    // finishPage(), has to show the same one.
    ++m_page;
    m_painter = m_sink.startPage();
    m_painter->fillRect(toDevice(QRectF(QPointF(), m_template.pageSize)), m_template.background);
    // Uses paintZone because printZone may start a page and would come back here. With a null
    // source, data source items in page headers and footers come out empty.
    paintZone(place(m_template.pageHeader, nullptr), m_template.topMargin, nullptr);
    m_y = bodyTop();
}

void PageLayouter::finishPage()
{
    paintZone(place(m_template.pageFooter, nullptr), bodyBottom(), nullptr);
    m_sink.finishPage();
    m_painter = nullptr;
}

void PageLayouter::keepTogether(double height)
{
    // At m_y 250 a height of 40 would end at 290 but fits an empty page, so a page is started. A
    // height of 300 fits no page and stays here, for printZone to flow.
    if (pageHasBody() && m_y + height > bodyBottom() + 0.001 &&
        height <= bodyBottom() - bodyTop() + 0.001)
        newPage();
}

// A zone that does not fit starts a new page; one taller than a page flows across pages.
void PageLayouter::printZone(const TemplateZone &zone, NCReportDataSource *source)
{
    const QList<PlacedItem> placed = place(zone, source);
    const double height = zoneHeight(zone, placed);
    if (height <= 0)
        return;
    if (m_y + height > bodyBottom() + 0.001) {
        // At m_y 200 a 60 mm zone is painted down to 260, a 100 mm zone goes to the next page, and
        // a 300 mm zone starts flowing at 200 without a break first.
        if (height > bodyBottom() - bodyTop() + 0.001) {
            flowZone(placed, height, source);
            return;
        }
        if (pageHasBody())
            newPage();
    }
    paintZone(placed, m_y, source);
    m_y += height;
}

// Items from the top: text ends a page between its lines, a table between its rows (its first
// row repeated on the next page), any other item moves whole to the next page. What lies below
// an item that went on to another page follows it at the same distance.
void PageLayouter::flowZone(const QList<PlacedItem> &placed, double height,
                            NCReportDataSource *source)
{
    QList<PlacedItem> order = placed;
    std::stable_sort(order.begin(), order.end(),
                     [](const PlacedItem &left, const PlacedItem &right) {
                         return left.rect.top() < right.rect.top();
                     });
    // The page position of the zone's top edge, as seen from the item at hand. It can become
    // negative once an item has gone on to a later page.
    double offset = m_y;
    double end = m_y;
    for (const PlacedItem &part : order) {
        const double size = part.rect.height();
        const QList<double> breaks = itemBreaks(*part.item, size, source);
        double top = qMax(bodyTop(), offset + part.rect.top());
        double done = 0;
        for (;;) {
            // A table's first row comes again above the rows of a later page.
            const double repeated =
                part.item->kind == TemplateItem::Table && done > 0 ? part.item->rowHeight : 0.0;
            // A table of 40 rows of 10 mm starting at 25 has room for 250 mm, so 25 rows are
            // painted. On the next page the repeated row takes 10 mm and leaves 240 for the other
            // 150; together they take 160, and top ends at 185.
            const double room = bodyBottom() - top - repeated;
            if (size - done <= room + 0.001) {
                top += paintItemPart(part, top, done, size, source);
                break;
            }
            // breaks is ascending, so the last candidate that passes is the furthest one that
            // fits. If cut stays at done, nothing more fits on this page.
            double cut = done;
            for (const double candidate : breaks)
                if (candidate > done + 0.001 && candidate - done <= room + 0.001)
                    cut = candidate;
            // Nothing fits even on an empty page: the next part is printed as it is.
            if (cut <= done && !pageHasBody() && top <= bodyTop() + 0.001)
                for (const double candidate : breaks)
                    if (candidate > done + 0.001) {
                        // Taken although it runs past the bottom; without it a part taller than
                        // the body would start new pages for ever. The condition tests top beside
                        // pageHasBody() because m_y does not follow the parts painted in this
                        // loop.
                        cut = candidate;
                        break;
                    }
            if (cut > done) {
                top += paintItemPart(part, top, done, cut, source);
                done = cut;
                if (done >= size - 0.001)
                    break;
            }
            newPage();
            top = bodyTop();
        }
        // An item from 0 to 300 in the zone, started at 25 and cut at 250, ends on the next page
        // at 75, so offset is 75 - 300 = -225. An item at 305 then lands at 80, still 5 mm below
        // it.
        offset = top - part.rect.bottom();
        end = qMax(end, top);
    }
    m_y = qMax(end, offset + height);
}

QList<double> PageLayouter::itemBreaks(const TemplateItem &item, double height,
                                       NCReportDataSource *source)
{
    QList<double> breaks;
    if (item.kind == TemplateItem::Text) {
        ReportTextDocument document;
        // Uses the width and font that paintItemPart uses, so that lines wrap at the same places
        // when painted.
        prepareDocument(document, itemText(item, source), itemFont(item, item.bold),
                        item.rect.width() * m_dotsPerMM);
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *lines = block.layout();
            const double blockTop = layout->blockBoundingRect(block).top();
            for (int index = 0; lines && index < lines->lineCount(); ++index) {
                const QTextLine line = lines->lineAt(index);
                breaks << (blockTop + line.y() + line.height()) / m_dotsPerMM;
            }
        }
        // Blocks side by side, as in the cells of an HTML table, do not come in order of height,
        // and flowZone relies on ascending breaks.
        std::sort(breaks.begin(), breaks.end());
    } else if (item.kind == TemplateItem::Table) {
        // Not after the first row alone, nor through a cell that spans rows.
        for (int row = 2; row < tableRows(item); ++row) {
            // A break at a row lies above that row. A cell at row 3 spanning 2 rows forbids a
            // break at 4, as 3 < 4 < 5, but not at 3 or 5.
            const bool spanned =
                std::any_of(item.cells.cbegin(), item.cells.cend(), [row](const auto &cell) {
                    return cell.row < row && row < cell.row + cell.rowSpan;
                });
            if (!spanned)
                breaks << row * item.rowHeight;
        }
    }
    // The item's end, which may lie below its last line of text. For an item that is neither text
    // nor table it is the only break, and that keeps it whole.
    breaks << height;
    return breaks;
}

double PageLayouter::paintItemPart(const PlacedItem &part, double top, double from, double to,
                                   NCReportDataSource *source)
{
    const TemplateItem &item = *part.item;
    const QRectF whole(m_template.leftMargin + part.rect.left(), top, part.rect.width(),
                       part.rect.height());
    if (item.kind == TemplateItem::Table && item.rowHeight > 0) {
        const int first = qRound(from / item.rowHeight);
        const int last = qRound(to / item.rowHeight);
        const bool repeatHeader = first > 0;
        const QRectF rect = toDevice(whole);
        m_painter->save();
        paintTable(item, rect, first, last, repeatHeader);
        m_painter->restore();
        return (last - first + (repeatHeader ? 1 : 0)) * item.rowHeight;
    }
    if (item.kind != TemplateItem::Text || (from <= 0.001 && to >= part.rect.height() - 0.001)) {
        paintItem(item, whole, source);
        return part.rect.height() - from;
    }
    const QRectF rect = toDevice(whole);
    ReportTextDocument document;
    prepareDocument(document, itemText(item, source), itemFont(item, item.bold), rect.width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, item.color);
    context.clip = QRectF(0, from * m_dotsPerMM, rect.width(), (to - from) * m_dotsPerMM);
    m_painter->save();
    // The whole document is laid out again and shifted so that from lies at top: with from 100 and
    // top 25 its origin is at -75 mm, and a clip from 100 to 250 shows at 25 to 175. The shift
    // precedes setClipRect, as the clip is in document coordinates.
    m_painter->translate(rect.left(), rect.top() - from * m_dotsPerMM);
    m_painter->setClipRect(context.clip);
    document.documentLayout()->draw(m_painter, context);
    m_painter->restore();
    return to - from;
}

void PageLayouter::paintZone(const QList<PlacedItem> &placed, double top,
                             NCReportDataSource *source)
{
    const QPointF origin(m_template.leftMargin, top);
    for (const PlacedItem &item : placed)
        paintItem(*item.item, item.rect.translated(origin), source);
}

QList<PageLayouter::PlacedItem> PageLayouter::place(const TemplateZone &zone,
                                                    NCReportDataSource *source)
{
    QList<PlacedItem> placed;
    for (const TemplateItem &item : zone.items) {
        QRectF rect = item.rect;
        // A line's height is its slope, not room for content, so it is kept as declared.
        if (item.kind != TemplateItem::Line)
            rect.setHeight(itemHeight(item, source));
        placed.append({&item, rect});
    }
    // An item moves down by the growth and move of the lowest-ending item above it, so text
    // that grows pushes what follows it down. Items are settled from the top.
    QList<int> order;
    // Sorted through indexes because placed has to keep the template's order, in which paintZone
    // paints items over each other.
    for (int index = 0; index < placed.size(); ++index)
        order.append(index);
    std::stable_sort(order.begin(), order.end(), [&placed](int left, int right) {
        return placed.at(left).item->rect.top() < placed.at(right).item->rect.top();
    });
    QVector<double> moves(placed.size(), 0.0);
    for (int position = 0; position < order.size(); ++position) {
        const int index = order.at(position);
        const QRectF own = placed.at(index).item->rect;
        for (int earlier = 0; earlier < position; ++earlier) {
            const int above = order.at(earlier);
            const QRectF other = placed.at(above).item->rect;
            // Judged by the template's rectangles, not the grown ones, so an item beside a growing
            // one stays. If A, from 0 to 5, grows to 12, B at 6 moves by 7; if B then grows by 3,
            // C below it moves by 10. The largest push wins, and since moves start at 0, a table
            // shorter than its rectangle pulls nothing up.
            if (other.bottom() <= own.top() + 0.001 && other.top() < own.top())
                moves[index] =
                    qMax(moves.at(index),
                         moves.at(above) + placed.at(above).rect.height() - other.height());
        }
    }
    for (int index = 0; index < placed.size(); ++index)
        placed[index].rect.translate(0, qMax(0.0, moves.at(index)));
    return placed;
}

double PageLayouter::zoneHeight(const TemplateZone &zone, const QList<PlacedItem> &placed)
{
    double height = zone.height;
    for (const PlacedItem &item : placed)
        height = qMax(height, qMax(item.rect.top(), item.rect.bottom()));
    return height;
}

// The height an item takes: text grows with its content, a table with its rows.
double PageLayouter::itemHeight(const TemplateItem &item, NCReportDataSource *source)
{
    switch (item.kind) {
    case TemplateItem::Table:
        // Rows alone decide; the height of the item's rectangle is ignored.
        return tableRows(item) * item.rowHeight;
    case TemplateItem::Text: {
        ReportTextDocument document;
        prepareDocument(document, itemText(item, source), itemFont(item, item.bold),
                        item.rect.width() * m_dotsPerMM);
        return qMax(item.rect.height(), document.size().height() / m_dotsPerMM);
    }
    case TemplateItem::Field:
        if (item.wordWrap) {
            const QFontMetricsF metrics(itemFont(item, item.bold), m_sink.device());
            // The height of 1e6 leaves wrapped text unbounded, so that only the width limits it.
            const QRectF bounds = metrics.boundingRect(
                QRectF(0, 0, item.rect.width() * m_dotsPerMM, 1e6),
                int(item.alignment) | Qt::TextWordWrap, itemText(item, source));
            return qMax(item.rect.height(), bounds.height() / m_dotsPerMM);
        }
        return item.rect.height();
    default:
        return item.rect.height();
    }
}

QString PageLayouter::itemText(const TemplateItem &item, NCReportDataSource *source) const
{
    switch (item.resource) {
    case TemplateItem::Parameter:
        // An unknown parameter gives an empty text, not an error.
        return m_input.parameters.value(item.content).toString();
    case TemplateItem::DataSource:
        return source ? m_caller([source, &item] { return source->value(item.content).toString(); })
                      : QString();
    case TemplateItem::SystemVariable:
        return item.content == QLatin1String("pageno") ? QString::number(m_page) : QString();
    default:
        return item.content;
    }
}

QFont PageLayouter::itemFont(const TemplateItem &item, bool bold) const
{
    QFont font(item.fontFamily.isEmpty() ? m_template.fontFamily : item.fontFamily);
    font.setPointSizeF(item.fontSize > 0 ? item.fontSize : m_template.fontSize);
    font.setBold(bold);
    // Bound to the sink's device so that point sizes follow its resolution: 12 points are 200
    // units at 1200 dpi.
    return QFont(font, m_sink.device());
}

void PageLayouter::prepareDocument(QTextDocument &document, const QString &text, const QFont &font,
                                   double width)
{
    document.documentLayout()->setPaintDevice(m_sink.device());
    // The default margin would shift the text off the item's corner and narrow its lines.
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setTextWidth(width);
    // Decided by content, so a parameter or a data source value that holds markup is laid out as
    // HTML too.
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
}

void PageLayouter::paintItem(const TemplateItem &item, const QRectF &rectMM,
                             NCReportDataSource *source)
{
    const QRectF rect = toDevice(rectMM);
    // Pen, font, hints and translation end with restore(), as the painter is shared by everything
    // on the page.
    m_painter->save();
    switch (item.kind) {
    case TemplateItem::Field: {
        const QFont font = itemFont(item, item.bold);
        m_painter->setFont(font);
        m_painter->setPen(item.color);
        m_painter->drawText(rect, int(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0),
                            itemText(item, source));
        break;
    }
    case TemplateItem::Text: {
        ReportTextDocument document;
        prepareDocument(document, itemText(item, source), itemFont(item, item.bold), rect.width());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, item.color);
        m_painter->translate(rect.topLeft());
        document.documentLayout()->draw(m_painter, context);
        break;
    }
    case TemplateItem::Graph:
        // Without a renderer for the class id the space stays blank. The renderer uses this page's
        // painter on the caller's thread; in a started run the run's thread waits meanwhile.
        if (NCReportGraphRenderer *renderer = m_input.renderers.value(item.classId))
            m_caller([this, renderer, &rect, &item] {
                renderer->paintItem(m_painter, &m_output, rect, item.content);
            });
        break;
    case TemplateItem::Image: {
        // The largest size of the same proportions, placed in the top-left corner: 400 x 200
        // pixels in 60 x 60 mm become 60 x 30 mm.
        const QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter->drawImage(QRectF(rect.topLeft(), size), item.image);
        break;
    }
    case TemplateItem::Line:
        m_painter->setPen(QPen(item.color, item.lineWidth * m_dotsPerMM));
        m_painter->drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TemplateItem::Table:
        paintTable(item, rect, 0, tableRows(item), false);
        break;
    }
    m_painter->restore();
}

int PageLayouter::tableRows(const TemplateItem &item)
{
    int rows = 0;
    // A cell at row 3 spanning 2 rows makes 5 rows; a table without cells has 0 and so no height.
    for (const TemplateTableCell &cell : item.cells)
        rows = qMax(rows, cell.row + cell.rowSpan);
    return rows;
}

void PageLayouter::paintTable(const TemplateItem &item, const QRectF &rect, int first, int last,
                              bool repeatHeader)
{
    const double rowHeight = item.rowHeight * m_dotsPerMM;
    const double padding = m_dotsPerMM;
    // Maps table rows to rows of this part. When rows 25 to 39 follow a repeated row, shift is 1 -
    // 25 = -24, so row 25 lands at position 1, below row 0.
    const int shift = (repeatHeader ? 1 : 0) - first;
    m_painter->setPen(QPen(Qt::black, 0.2 * m_dotsPerMM));
    for (const TemplateTableCell &cell : item.cells) {
        const bool header = repeatHeader && cell.row == 0;
        if (!header && (cell.row < first || cell.row >= last))
            continue;
        double left = rect.left();
        // columnWidths needs an entry for each column up to the cell's own.
        for (int column = 0; column < cell.column; ++column)
            left += item.columnWidths.at(column) * m_dotsPerMM;
        const QRectF box(left, rect.top() + (header ? 0 : cell.row + shift) * rowHeight,
                         item.columnWidths.at(cell.column) * m_dotsPerMM, cell.rowSpan * rowHeight);
        m_painter->drawRect(box);
        const QString text =
            cell.fromParameter ? m_input.parameters.value(cell.content).toString() : cell.content;
        ReportTextDocument document;
        prepareDocument(document, text, itemFont(item, cell.bold || item.bold),
                        box.width() - 2 * padding);
        m_painter->save();
        // Centred vertically; text taller than its cell starts at the top edge and runs on below
        // it.
        m_painter->translate(box.left() + padding,
                             box.top() + qMax(0.0, (box.height() - document.size().height()) / 2));
        document.documentLayout()->draw(m_painter, QAbstractTextDocumentLayout::PaintContext());
        m_painter->restore();
    }
}

const QString ReportRunStopped = QStringLiteral("The report run was stopped");

QString ReportRunCannotWrite(const QString &fileName)
{
    return QStringLiteral("Cannot write the PDF file %1").arg(fileName);
}

} // namespace

ReportRun::ReportRun(RunInput input, QObject *owner)
    : m_input(std::move(input)), m_caller(std::make_unique<CallerThreadCalls>(owner))
{}

ReportRun::~ReportRun() = default;

bool ReportRun::toPdf(const QString &fileName)
{
    m_done = paintPdf(fileName);
    return m_done;
}

bool ReportRun::toPreview()
{
    m_done = paintPreview();
    return m_done;
}

void ReportRun::startPdf(const QString &fileName, Ended ended)
{
    start([this, fileName] { return paintPdf(fileName); }, std::move(ended));
}

void ReportRun::startPreview(Ended ended)
{
    start([this] { return paintPreview(); }, std::move(ended));
}

void ReportRun::start(std::function<bool()> paint, Ended ended)
{
    m_ended = std::move(ended);
    // m_done is written on the run's thread; finish() waits for that thread before the result is
    // handed on.
    m_thread.reset(QThread::create([this, paint = std::move(paint)] { m_done = paint(); }));
    // Queued: the run lives on the caller's thread.
    connect(m_thread.get(), &QThread::finished, this, &ReportRun::finish);
    // The event loop that serves the run's calls has ended: the run ends before the application.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // Stopped first, because finish() waits for the thread, which may itself be waiting for a
        // call that no event loop will serve.
        m_caller->stop();
        finish();
    });
    m_thread->start();
}

void ReportRun::finish()
{
    // Both the thread's end and aboutToQuit lead here, and the result must be reported once.
    if (m_finished)
        return;
    m_finished = true;
    m_thread->wait();
    // The callback has to take the output and the error now, since the run is deleted afterwards.
    if (m_ended)
        m_ended(*this);
    deleteLater();
}

void ReportRun::abandon()
{
    // Cleared so that a later finish() reports to nobody.
    m_ended = nullptr;
    m_caller->stop();
    // The owner goes from inside a call: the run's thread waits for that call to return.
    if (m_caller->serving())
        return;
    // Reached with no call under way. In the other case finish() deletes the run once its thread
    // has ended, so the run is not to be used after abandon() either way.
    m_thread->wait();
    delete this;
}

std::unique_ptr<NCReportOutput> ReportRun::takeOutput()
{
    return std::move(m_output);
}

bool ReportRun::completed(bool laidOut)
{
    if (!m_caller->stopped())
        return laidOut;
    // Layout may return true although stopped calls gave it default values, so a stop overrides
    // the result, and this message replaces one left by an open() that was not made.
    m_error = ReportRunStopped;
    return false;
}

bool ReportRun::paintPdf(const QString &fileName)
{
    m_output = std::make_unique<NCReportOutput>(NCReportOutput::Pdf);
    PdfPageSink sink(fileName, m_input.reportTemplate->pageSize);
    if (!sink.begin()) {
        m_error = ReportRunCannotWrite(fileName);
        return false;
    }
    PageLayouter layouter(m_input, *m_caller, sink, *m_output);
    const bool laidOut = completed(layouter.run(m_error));
    // Called after a failed layout too, to drop the unfinished file. The write error is set only
    // after a good layout, so that it does not cover the layout's own message.
    const bool done = sink.end(laidOut);
    if (laidOut && !done)
        m_error = ReportRunCannotWrite(fileName);
    return done;
}

bool ReportRun::paintPreview()
{
    const QPicture probe;
    const double dpi = probe.logicalDpiX();
    const QSizeF pageSize = m_input.reportTemplate->pageSize;
    auto preview = std::make_unique<NCReportPreviewOutput>(pageSize);
    // Stays valid after the move, which passes on only ownership. m_output then holds the pages
    // recorded so far even when the run fails.
    NCReportPreviewOutput &pages = *preview;
    m_output = std::move(preview);
    // At 96 dpi a page of 210 x 297 mm is about 793.7 x 1122.5 units, rounded outwards to 794 x
    // 1123.
    PicturePageSink sink(pages, QRectF(QPointF(), pageSize * (dpi / 25.4)).toAlignedRect());
    PageLayouter layouter(m_input, *m_caller, sink, pages);
    return completed(layouter.run(m_error));
}

} // namespace ReportEngine
