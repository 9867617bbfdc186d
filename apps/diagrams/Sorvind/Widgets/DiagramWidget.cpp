/*
 * Builds and runs one plot on screen: it creates series, axis providers and tool providers from
 * specifications, holds them in lists and mirrors colours, frame and titles in the configuration.
 * Changes from a series, an axis, a resize or a property end in replot(), which an atomic gate
 * limits to one pass per paint. A second flag, the series refresh guard, stops the change signals
 * of a running refresh from starting another. Tools come and go at run time through JSON requests,
 * answered by signals that carry the uuids concerned. settle() uses the same lists to bring data,
 * axes and tools to a finished state for a print, without drawing.
 */
#include "Widgets/DiagramWidget.h"

#include "ui_DiagramWidget.h"

#include "Widgets/PlotCanvasMargins.h"

#include "Converter/Environment.h"
#include "Converter/ToolsConverter.h"
#include "Series/Bar.h"
#include "Series/Curve.h"
#include "Series/EllipticCurve.h"
#include "Series/Raster.h"
#include "ToolsProvider/AxisProvider.h"
#include "utils/AddElementAttribute.h"
#include "utils/BaseSeries.h"
#include "utils/PublishedRepository.h"
#include "utils/RemoveElementAttribute.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QEvent>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <qwt_column_symbol.h>
#include <qwt_graphic.h>
#include <qwt_null_paintdevice.h>
#include <qwt_painter.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_seriesitem.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>

namespace Widgets {
namespace {

using Shared::Diagrams::Interfaces::SeriesInterface;
using Shared::Diagrams::Interfaces::SeriesInterfacePtr;
using Shared::Diagrams::Interfaces::ToolProviderInterface;

// Owns a Qt object through a shared pointer: deleted later by its thread's event loop.
template<typename T> std::shared_ptr<T> DiagramWidgetDeleteLater(T *object)
{
    // The last owner may be the configuration and may let go inside a signal or on another thread;
    // deleteLater() can be called from there, where a plain delete could destroy the object in the
    // middle of its own call.
    return std::shared_ptr<T>(object, [](T *owned) { owned->deleteLater(); });
}

// A series is taken off the plot before it is deleted later.
template<typename Kind> SeriesInterfacePtr DiagramWidgetHoldSeries(Kind *series)
{
    // The deleter ignores its argument and uses the captured pointer, which still has the concrete
    // type that offers detach() and deleteLater(). Detaching at once matters: the real deletion
    // waits for the event loop, and until then the plot would go on drawing the series.
    return SeriesInterfacePtr(series, [series](SeriesInterface *) {
        series->detach();
        series->deleteLater();
    });
}

// "exclude_from_legend" takes the series out of the legend; without it the series keeps its own.
void DiagramWidgetApplyLegendOption(
    const Shared::Diagrams::Specification::SeriesSpecification &specification, QwtPlotItem &item)
{
    if (specification.hasOption(QStringLiteral("exclude_from_legend")))
        item.setItemAttribute(
            QwtPlotItem::Legend,
            !specification.getOption(QStringLiteral("exclude_from_legend")).toBool());
}

// The data provider of that name from the repository published for the context; null when
// there is none.
std::shared_ptr<Shared::Diagrams::Interfaces::SeriesDataProviderInterface>
DiagramWidgetDataProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QString &name)
{
    Utilities::GuiContextVisitor visitor(context);
    const auto repository = utils::GetPublishedRepository<
        Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr>(
        visitor, utils::Keys::DataProviderRepository());
    // A null result is passed on through the two typed create methods below to the make methods,
    // which then return an empty MadeSeries.
    return repository ? repository->createByName(name) : nullptr;
}

} // namespace

DiagramPlot::DiagramPlot(QWidget *parent) : QwtPlot(QwtText(QString()), parent)
{}

// The callback handed to the base class uses m_ui, so it may run only after setupUi(). The
// numbered steps depend on each other: the property handler of step 3 needs the canvas of step 2,
// and updateTitle() at the end needs the translations and the plot.
DiagramWidget::DiagramWidget(QWidget *parent,
                             const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QMap<QString, QString> &titleTranslations, const int &frameStyle,
                             const QColor &background)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<::Ui::DiagramWidget>())
    , m_titleTranslations(titleTranslations)
    , m_attributeMapper(nullptr)
{
    // 1. The form: the plot fills the widget; it connects the settings button by its name.
    m_ui->setupUi(this);

    // 2. Canvas with frame and background; the axis providers switch their axes on.
    auto *canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(frameStyle);
    m_ui->plotDiagramWidget->setCanvas(canvas);
    // Lets eventFilter() see the paints of the canvas, one of the two events that open the replot
    // gate. A canvas set later would need the filter as well.
    canvas->installEventFilter(this);
    m_ui->plotDiagramWidget->setCanvasBackground(QBrush(background));
    m_ui->plotDiagramWidget->update();
    // QwtPlot starts with the bottom and left axes switched on. Turning off all four means that an
    // axis without a specification does not show.
    for (const QwtPlot::Axis axis :
         {QwtPlot::xBottom, QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight})
        m_ui->plotDiagramWidget->enableAxis(axis, false);
    setUpButtons();

    // 3. Canvas colour and frame mirrored in the configuration.
    connect(&m_attributeMapper, &utils::DiagramComponentAttributesMapper::propertyChanged, this,
            &DiagramWidget::onHandlePropertyChange);
    // The handler is connected before this call, so a change reported from here on already reaches
    // the canvas.
    m_attributeMapper.initializeComponentAttributes(
        context,
        {{{QStringLiteral("background_color")}, QVariant(background)},
         {{QStringLiteral("shape")}, QVariant(frameStyle)}},
        {});

    // 4. The request attributes; they outlive the widget with the attributes that hold them.
    // A request arrives inside the attribute's write, under its lock: it is handled after,
    // since handling it takes the repository's lock.
    auto *add = new utils::AddElementAttribute();
    // This widget is the receiver, so Qt discards a request that is still queued when the widget
    // is destroyed. That matters because the attribute can live longer than the widget.
    connect(add, &utils::AddElementAttribute::addElementRequested, this,
            &DiagramWidget::onAddElementRequest, Qt::QueuedConnection);
    connect(this, &DiagramWidget::addElementReceived, add,
            &utils::AddElementAttribute::onReadValueChanged);
    auto *remove = new utils::RemoveElementAttribute();
    connect(remove, &utils::RemoveElementAttribute::removeElementRequested, this,
            &DiagramWidget::onRemoveElementRequest, Qt::QueuedConnection);
    connect(this, &DiagramWidget::removeElementReceived, remove,
            &utils::RemoveElementAttribute::onReadValueChanged);
    // Ownership passes to the shared pointers before the configuration is looked up. Without a
    // configuration, both objects are simply deleted later when the constructor returns, and the
    // diagram works without request attributes.
    const auto addData = DiagramWidgetDeleteLater(add);
    const auto removeData = DiagramWidgetDeleteLater(remove);
    if (const auto appConfig = getAppConfig()) {
        const auto manipulation = appConfig->getAttributesManipulationInterface();
        manipulation->createCustomAttribute(
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("add")),
            QVariant(QString()), addData, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
        manipulation->createCustomAttribute(
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("remove")),
            QVariant(QString()), removeData, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
    }
    // No options are set yet, so "title_visible" takes its default of true and the translated
    // title shows until setOptions() says otherwise.
    updateTitle();
}

DiagramWidget::~DiagramWidget()
{
    // The lists are emptied while the plot still exists; it is a child widget and goes later, in
    // the base class destructor. Series must leave before it, since a QwtPlot by default deletes
    // the items still attached to it, which would clash with the shared pointers that own them.
    m_axisProviders.clear();
    m_toolProviders.clear();
    m_series.clear();
}

SeriesInterfacePtr DiagramWidget::getSeriesByPlotItem(const QwtPlotItem *item)
{
    // The pointers are only compared, so the item may belong to anything on the plot; a grid or
    // marker that is no series gives null.
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        if (entry.series && entry.series->getPlotItem() == item)
            return entry.series;
    }
    return nullptr;
}

QString DiagramWidget::getTitle()
{
    // Returns the text on display, not the translation: it is empty while "title_visible" is
    // false.
    return m_ui->plotDiagramWidget->title().text();
}

const QWidget *DiagramWidget::getWidget() const
{
    return this;
}

QWidget *DiagramWidget::getWidget()
{
    return this;
}

void DiagramWidget::setSingleShotPlot(const bool &singleShot)
{
    // Arming (3) lets the next replot() through even if no paint has come since the last one; that
    // pass leaves the gate at 2, where further calls are dropped until this method is called
    // again. Passing false sets 1, so normal replotting resumes with the next paint, and a
    // replot() asked for before it is remembered.
    m_refreshGate.storeRelease(singleShot ? 3 : 1);
}

QwtPlot *DiagramWidget::getPlot()
{
    return m_ui->plotDiagramWidget;
}

QList<SeriesInterfacePtr> DiagramWidget::getSeriesByAxis(const int &axis)
{
    QList<SeriesInterfacePtr> found;
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        const QwtPlotItem *item = entry.series ? entry.series->getPlotItem() : nullptr;
        // Qwt numbers its four axes without overlap, so one number can be compared with both the x
        // and the y axis of an item without mistaking one for the other.
        if (item && (item->xAxis() == axis || item->yAxis() == axis))
            found << entry.series;
    }
    return found;
}

QRectF DiagramWidget::getSeriesBoundingRect()
{
    QRectF united;
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        const QRectF rect = entry.series ? entry.series->boundingRect() : QRectF();
        // QRectF is valid only with a width and height above zero. A series without data, or one
        // whose points lie on a single horizontal or vertical line, therefore adds nothing; if no
        // series counts, the result is a default rectangle.
        if (!rect.isValid())
            continue;
        united = united.isValid() ? united.united(rect) : rect;
    }
    return united;
}

QwtInterval DiagramWidget::getSeriesInterval(const QwtPlot::Axis &axis)
{
    // Unites the extents of the series on one axis for scaling it. The direction of the axis
    // decides whether the horizontal or the vertical extent of each rectangle is used.
    const bool horizontal = Shared::Diagrams::IsHorizontalAxis(axis);
    QwtInterval result;
    for (const SeriesInterfacePtr &series : getSeriesByAxis(axis)) {
        // A series taken out of the automatic scaling (markers placed at a share of a vertical
        // axis) leaves that axis's interval; along the horizontal axis it keeps its place.
        const auto *item = dynamic_cast<const QwtPlotSeriesItem *>(series->getPlotItem());
        // An item that is not a QwtPlotSeriesItem has no flag tested here and is counted.
        if (!horizontal && item && !item->testItemAttribute(QwtPlotItem::AutoScale))
            continue;
        const QRectF rect = series->boundingRect();
        const QwtInterval x(rect.left(), rect.right());
        // The top of the rectangle is read as the greatest y value, with the height reaching down
        // from it: top 10 and height 4 give the interval from 6 to 10.
        const QwtInterval y(rect.top() - rect.height(), rect.top());
        // One infinite direction rules the series out for both axes, since a single such interval
        // would make the united one infinite and leave no usable scale.
        if (std::isinf(x.width()) || std::isinf(y.width()))
            continue;
        const QwtInterval taken = horizontal ? x : y;
        // An inverted interval, as Qwt gives for a series without samples, is invalid: uniting
        // with it changes nothing, and as a first value it is replaced by the next one.
        result = result.isValid() ? result | taken : taken;
    }
    // With no usable series the answer is the valid interval from 0 to 0, so callers need not
    // handle an invalid one.
    if (!result.isValid())
        result = QwtInterval(0.0, 0.0);
    return result.normalized();
}

bool DiagramWidget::queryToolProviders(const int &change, const QVariant &axisId)
{
    bool allowed = true;
    // queryTool() stands before the && so that each provider is asked even after one has refused.
    // With no providers the change is allowed.
    for (const auto &provider : qAsConst(m_toolProviders))
        allowed = provider->queryTool(change, axisId) && allowed;
    return allowed;
}

bool DiagramWidget::handleElementRequest(const int &requestType, const QVariant &request)
{
    // 2 adds tools and 3 removes them, with the same request formats as the attributes. Unlike
    // those requests, this one is handled within the call, so the caller gets the result back; the
    // answer signals are emitted too.
    switch (requestType) {
    case 2:
        return addTool(request);
    case 3:
        return removeTools(request);
    default:
        return false;
    }
}

void DiagramWidget::replot()
{
    // Gate: 0 open, 1 waiting for a paint, 2 held after a single shot, 3 single shot armed.
    int next = 1;
    // Only an armed gate passes here: it goes to 0 so that the exchange below succeeds, and the
    // changed target of 2 then holds the gate shut after this one pass.
    if (m_refreshGate.testAndSetOrdered(3, 0)) {
        Q_EMIT singleShotPlotted();
        next = 2;
    }
    // The gate closes before the work starts, so a replot() reached from the steps below, for
    // example through axisIntervalChanged, returns here instead of recursing. In state 1 it leaves
    // a mark and is made up for after the paint; in state 2 it is dropped.
    if (!m_refreshGate.testAndSetOrdered(0, next)) {
        if (m_refreshGate.loadAcquire() == 1)
            m_replotSkipped.storeRelease(1);
        return;
    }
    // The axes come first because the rasters below are given the intervals they now show; the
    // tools follow, and the plot draws last from all of it.
    for (const auto &axis : qAsConst(m_axisProviders)) {
        axis->restoreLabelDensity();
        axis->updateAxis();
    }
    // A raster's image is cropped to its axes: one that moved asks for it again.
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        if (entry.series && entry.series->getPlotItem() &&
            entry.series->getPlotItem()->rtti() == Shared::Diagrams::RasterPlotType)
            entry.series->refreshSeriesData({axisIntervalOf(entry.series->getXAxis()),
                                             axisIntervalOf(entry.series->getYAxis())});
    }
    for (const auto &provider : qAsConst(m_toolProviders))
        provider->prepareReplot();
    m_ui->plotDiagramWidget->replot();
    // Asks for the paint that opens the gate again. A hidden widget gets none, so ten calls made
    // while it is hidden leave one mark and lead to one replot once it is shown.
    update();
}

// Blocks until the series have their data or the time is up, and returns false if a series was
// late. The caller does the drawing. If the guard was already taken by someone else, it is left
// for that holder to release.
bool DiagramWidget::settle(int milliseconds, const QSizeF &printSize)
{
    // One deadline covers both passes: with 500 ms, a first pass that takes 300 leaves 200 for the
    // second.
    const QDeadlineTimer deadline(milliseconds);
    // The series' change signals of the loads below must not replot in between.
    const bool guarded = m_seriesRefreshGuard.testAndSetOrdered(0, 1);
    // 1. The newest data and their extents; 2. the axes fitted to them, and their labels to the
    // print; 3. the points for the fitted scales; 4. the tools readied for the replot.
    refreshAllSeries(false);
    bool settled = settleAllSeries(deadline, false);
    for (const auto &axis : qAsConst(m_axisProviders))
        axis->fitAxis();
    // The canvas takes about four fifths of a printed plot; titles and the other axes the rest.
    for (const auto &axis : qAsConst(m_axisProviders)) {
        const bool horizontal =
            Shared::Diagrams::IsHorizontalAxis(QwtPlot::Axis(axis->getAxisIdentification()));
        // For a print size of 1000 by 500, horizontal axes fit their labels to 800 and vertical
        // ones to 400.
        axis->fitLabelsToPrint(0.8 * (horizontal ? printSize.width() : printSize.height()));
    }
    // Makes Qwt compute the scales now, which otherwise waits for a replot. The second pass needs
    // them to work out its points.
    m_ui->plotDiagramWidget->updateAxes();
    // The call stands before the && so that the second pass runs even when the first was late.
    settled = settleAllSeries(deadline, true) && settled;
    for (const auto &provider : qAsConst(m_toolProviders))
        provider->prepareReplot();
    if (guarded)
        m_seriesRefreshGuard.storeRelease(0);
    return settled;
}

bool DiagramWidget::settleAllSeries(const QDeadlineTimer &deadline, bool recompute)
{
    bool settled = true;
    // The loop goes on after a late series, so the others still get their turn with the time left.
    // Series that are not a BaseSeries are skipped and count as settled.
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        auto *series = dynamic_cast<utils::BaseSeries *>(entry.series.get());
        if (series && !series->settleSeriesData(deadline, recompute))
            settled = false;
    }
    return settled;
}

void DiagramWidget::paintEvent(QPaintEvent *event)
{
    TranslatableWidget::paintEvent(event);
    openRefreshGate();
}

void DiagramWidget::openRefreshGate()
{
    // Only state 1 opens, so a paint does not release a held or armed single shot. The mark is
    // looked at only if the gate has just opened, and clearing it makes one replot out of many
    // skipped ones. That replot is queued because this runs inside a paint event, where the plot
    // must not be rebuilt.
    if (m_refreshGate.testAndSetOrdered(1, 0) && m_replotSkipped.testAndSetOrdered(1, 0))
        QMetaObject::invokeMethod(
            this, [this] { replot(); }, Qt::QueuedConnection);
}

bool DiagramWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas can repaint without this widget getting a paint event of its own, so both open
    // the gate. The event is only observed and goes on to the base class.
    if (event->type() == QEvent::Paint && watched == m_ui->plotDiagramWidget->canvas())
        openRefreshGate();
    return TranslatableWidget::eventFilter(watched, event);
}

void DiagramWidget::resizeEvent(QResizeEvent *event)
{
    TranslatableWidget::resizeEvent(event);
    updateMinimumSize();
    updateButtonPositions();
    // Unguarded, so that the refresh also happens while another one holds the guard; the replot()
    // that the guarded form would add follows here.
    refreshAllSeries(false);
    replot();
}

bool DiagramWidget::addAxis(const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis)
{
    // Returns false for a null or invalid specification and leaves the plot unchanged.
    if (!axis || !axis->isValid())
        return false;
    const QString name =
        Shared::Diagrams::ConvertAxisIdentificationToString(axis->getAxisIdentification());
    // The provider works below the widget's own path, under the axes key and the name of its axis,
    // which keeps the attributes of several axes apart.
    const auto provider = DiagramWidgetDeleteLater(
        new ToolsProvider::AxisProvider(this, suffixedContext({utils::Keys::Axes(), name}), axis));
    connect(provider.get(), &ToolsProvider::AxisProvider::axisIntervalChanged, this,
            [this](const QwtInterval &) { replot(); });
    m_axisProviders.append(provider);
    return true;
}

bool DiagramWidget::setAxisMargins(const QMargins &margins)
{
    // This is the gap between a scale and the canvas. The scale widgets exist for disabled axes
    // too, so a margin set now holds when the axis is switched on later.
    m_ui->plotDiagramWidget->axisWidget(QwtPlot::yLeft)->setMargin(margins.left());
    m_ui->plotDiagramWidget->axisWidget(QwtPlot::yRight)->setMargin(margins.right());
    m_ui->plotDiagramWidget->axisWidget(QwtPlot::xTop)->setMargin(margins.top());
    m_ui->plotDiagramWidget->axisWidget(QwtPlot::xBottom)->setMargin(margins.bottom());
    return true;
}

void DiagramWidget::setCanvasMargins(const QMargins &margins)
{
    SetPlotCanvasMargins(m_ui->plotDiagramWidget, margins);
}

void DiagramWidget::setOptions(const QMap<QString, QVariant> &options)
{
    // Stored first, because updateTitle() reads it. The map replaces the old one as a whole: an
    // option left out goes back to its default.
    m_options = options;
    setButtonPositions(options);
    updateTitle();
    updateButtonPositions();
}

void DiagramWidget::updateTitle()
{
    const bool visible = m_options.value(QStringLiteral("title_visible"), true).toBool();
    // Works on a copy of the present title so that its font and colour survive. If the current
    // language has no translation, the text is empty and no title shows.
    QwtText title = m_ui->plotDiagramWidget->title();
    title.setText(visible ? m_titleTranslations.value(utils::Keys::CurrentLanguage()) : QString(),
                  QwtText::AutoText);
    m_ui->plotDiagramWidget->setTitle(title);
}

void DiagramWidget::retranslate()
{
    m_ui->retranslateUi(this);
    retranslateButtons();
    for (const auto &axis : qAsConst(m_axisProviders))
        axis->updateAxisTitle();
    // The scale draws keep their tick labels until the scale changes: setting the same division
    // again drops them, so that they are written in the new language's number format.
    QwtPlot *plot = m_ui->plotDiagramWidget;
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (QwtAbstractScaleDraw *draw = plot->axisScaleDraw(axis))
            draw->setScaleDiv(draw->scaleDiv());
    }
    // Labels in another number format can be wider or narrower, so the space for the scales is
    // worked out again.
    plot->updateLayout();
    const QString language = utils::Keys::CurrentLanguage();
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        QwtPlotItem *item = entry.series ? entry.series->getPlotItem() : nullptr;
        if (!item || !entry.specification)
            continue;
        const QString title = entry.specification->getTitleTranslation(language);
        QwtText text = item->title();
        text.setText(title, QwtText::AutoText);
        item->setTitle(text);
        // A raster has no title property, as completeSeries() writes none for it. The change
        // reported by the others does no harm: onHandlePropertyChange() ignores "title" and does
        // not replot.
        if (entry.specification->getPlotType() != Shared::Diagrams::RasterPlotType)
            m_attributeMapper.setProperty({utils::Keys::Series(),
                                           entry.specification->getIdentification(),
                                           QStringLiteral("title")},
                                          title);
    }
    updateTitle();
}

void DiagramWidget::onHandlePropertyChange(QStringList id, QVariant value)
{
    // Accepted are one-part names such as "background_color" and three-part series names made of
    // the series key, an identification and a property. The size test also turns away an empty
    // list before first() is read below.
    const bool seriesId = id.size() == 3 && id.first() == utils::Keys::Series();
    if (id.size() != 1 && !seriesId)
        return;
    bool applied = false;
    if (id.first() == QStringLiteral("background_color")) {
        m_ui->plotDiagramWidget->setCanvasBackground(QBrush(value.value<QColor>()));
        applied = true;
    } else if (id.first() == QStringLiteral("shape")) {
        if (auto *canvas = qobject_cast<QwtPlotCanvas *>(m_ui->plotDiagramWidget->canvas())) {
            canvas->setFrameStyle(value.toInt());
            applied = true;
        }
    } else if (seriesId && id.at(2) == QStringLiteral("color")) {
        for (const SeriesEntry &entry : qAsConst(m_series)) {
            if (!entry.specification || entry.specification->getIdentification() != id.at(1))
                continue;
            if (entry.series) {
                entry.series->setSeriesAttribute(0, value);
                applied = true;
            }
            // The first entry with that identification is taken to be the only one. If it holds no
            // series, nothing was applied and no replot follows.
            break;
        }
    }
    if (applied)
        replot();
}

// An axis without a provider gives 0 to 0 instead of the default range that Qwt keeps for an
// unused axis. Series get the same value on their first load in completeSeries().
QwtInterval DiagramWidget::axisIntervalOf(int axis) const
{
    for (const auto &provider : m_axisProviders) {
        if (provider->getAxisIdentification() == axis)
            return m_ui->plotDiagramWidget->axisInterval(axis);
    }
    return QwtInterval(0.0, 0.0);
}

void DiagramWidget::onSeriesChanged(SeriesInterface *)
{
    // The sender does not matter: each series is refreshed, since new data in one can move an axis
    // that others share.
    refreshAllSeries(true);
}

void DiagramWidget::refreshAllSeries(bool guarded)
{
    // If series B signals a change while A's change is being handled, the nested call ends here
    // and the running pass covers both with one replot.
    if (guarded && !m_seriesRefreshGuard.testAndSetOrdered(0, 1))
        return;
    for (const SeriesEntry &entry : qAsConst(m_series)) {
        if (!entry.series)
            continue;
        entry.series->refreshSeriesData(
            {axisIntervalOf(entry.series->getXAxis()), axisIntervalOf(entry.series->getYAxis())});
    }
    if (guarded) {
        replot();
        // Released only after the replot, so that changes signalled by the raster refresh inside
        // it do not start a new round.
        m_seriesRefreshGuard.storeRelease(0);
    }
}

std::shared_ptr<Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>
DiagramWidget::createCurveDataProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &name)
{
    return std::dynamic_pointer_cast<
        Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>(
        DiagramWidgetDataProvider(context, name));
}

std::shared_ptr<Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>
DiagramWidget::createRasterDataProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &name)
{
    return std::dynamic_pointer_cast<
        Shared::Diagrams::Interfaces::SeriesRasterDataProviderInterface>(
        DiagramWidgetDataProvider(context, name));
}

// Makes the series for the plot type, then completes it the same way for all types. False means a
// null specification or no matching data provider; a plot type without a case adds nothing and
// returns true.
bool DiagramWidget::addSeriesToDiagram(
    const std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>
        &specification)
{
    using namespace Shared::Diagrams;
    if (!specification)
        return false;
    const QString title = specification->getTitleTranslation(utils::Keys::CurrentLanguage());
    const QString providerName = specification->getDataProviderSpecification()
                                     ? specification->getDataProviderSpecification()->getProvider()
                                     : QString();
    MadeSeries made;
    switch (specification->getPlotType()) {
    case CurvePlotType:
    case EllipticCurvePlotType:
        made = makeCurveSeries(*specification, title, providerName);
        break;
    case RasterPlotType:
        made = makeRasterSeries(*specification, title, providerName);
        break;
    case VerticalBarPlotType:
    case HorizontalBarPlotType:
        made = makeBarSeries(*specification, title, providerName);
        break;
    default:
        updateMinimumSize();
        return true;
    }
    if (!made.series) {
        MODULE_LOG().warning() << "DiagramWidget::addSeriesToDiagram() failed to load dataProvider="
                               << providerName << " for series=" << title;
        return false;
    }
    completeSeries(specification, title, made);
    updateMinimumSize();
    return true;
}

DiagramWidget::MadeSeries
DiagramWidget::makeCurveSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                               const QString &title, const QString &providerName)
{
    using namespace Shared::Diagrams;
    // The data provider is checked before the curve is created, so a failure leaves nothing on the
    // plot to clean up.
    const auto provider = createCurveDataProvider(getContext(), providerName);
    if (!provider)
        return {};
    const bool plain = spec.getPlotType() == CurvePlotType;
    Series::Curve *curve = plain ? new Series::Curve(title, provider, spec.getFilterType())
                                 : new Series::EllipticCurve(title, provider, spec.getFilterType());
    const auto axes = spec.getAxesIdentification();
    curve->setAxes(axes.first, axes.second);
    // An elliptic curve is always joined by lines; only a plain one follows the style in the
    // specification.
    curve->setStyle(plain ? spec.getCurveStyle() : QwtPlotCurve::Lines);
    curve->setPen(spec.getSeriesPen());
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setLegendAttribute(spec.getLegendAttribute(), true);
    DiagramWidgetApplyLegendOption(spec, *curve);
    curve->attach(m_ui->plotDiagramWidget);
    // The curve takes ownership of the symbol. Null means that none is wanted, and the curve stays
    // without one.
    if (QwtSymbol *symbol = createSymbol(spec.getSymbolStyleSpecification()))
        curve->setSymbol(symbol);
    // Capturing the raw pointer is enough: the connection ends when the curve or this widget is
    // deleted. A shared pointer here would keep the curve alive through its own connection.
    connect(curve, &Series::Curve::curveChanged, this, [this, curve] { onSeriesChanged(curve); });
    return {provider, DiagramWidgetHoldSeries(curve), spec.getSeriesPen().color()};
}

DiagramWidget::MadeSeries
DiagramWidget::makeRasterSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                                const QString &title, const QString &providerName)
{
    using namespace Shared::Diagrams;
    const auto provider = createRasterDataProvider(getContext(), providerName);
    if (!provider)
        return {};
    auto *raster = new Series::Raster(title, provider);
    const auto axes = spec.getAxesIdentification();
    raster->setAxes(axes.first, axes.second);
    raster->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    raster->attach(m_ui->plotDiagramWidget);
    connect(raster, &Series::Raster::rasterChanged, this,
            [this, raster] { onSeriesChanged(raster); });
    // The colour stays invalid, as completeSeries() publishes no colour for a raster.
    return {provider, DiagramWidgetHoldSeries(raster), QColor()};
}

DiagramWidget::MadeSeries
DiagramWidget::makeBarSeries(const Shared::Diagrams::Specification::SeriesSpecification &spec,
                             const QString &title, const QString &providerName)
{
    using namespace Shared::Diagrams;
    // Bars read the same kind of data provider as curves; only their drawing differs.
    const auto provider = createCurveDataProvider(getContext(), providerName);
    if (!provider)
        return {};
    auto *bar = new Series::Bar(title, provider,
                                spec.getPlotType() == HorizontalBarPlotType ? Qt::Horizontal
                                                                            : Qt::Vertical);
    const auto axes = spec.getAxesIdentification();
    bar->setAxes(axes.first, axes.second);
    if (QwtColumnSymbol *symbol = createColumnSymbol(spec.getSymbolStyleSpecification()))
        bar->setSymbol(symbol);
    if (spec.hasOption(QStringLiteral("spacing")))
        bar->setSpacing(spec.getOption(QStringLiteral("spacing")).toInt());
    if (spec.hasOption(QStringLiteral("fixed_width"))) {
        // With this policy Qwt reads the layout hint as a width in device pixels: 12 stays 12
        // pixels at any zoom. Without the option, the width follows from the canvas size and the
        // number of samples.
        bar->setLayoutPolicy(QwtPlotAbstractBarChart::FixedSampleSize);
        bar->setLayoutHint(spec.getOption(QStringLiteral("fixed_width")).toDouble());
    }
    if (spec.hasOption(QStringLiteral("margin")))
        bar->setMargin(spec.getOption(QStringLiteral("margin")).toInt());
    bar->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    DiagramWidgetApplyLegendOption(spec, *bar);
    bar->attach(m_ui->plotDiagramWidget);
    connect(bar, &Series::Bar::curveChanged, this, [this, bar] { onSeriesChanged(bar); });
    return {provider, DiagramWidgetHoldSeries(bar),
            spec.getSymbolStyleSpecification().getBrush().color()};
}

void DiagramWidget::completeSeries(
    const std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>
        &specification,
    const QString &title, const MadeSeries &made)
{
    // The provider gets its options before the first refresh, which already reads from it. No
    // interval is known at that point, hence 0 to 0 for both axes.
    made.provider->initializeProvider(specification->getDataProviderSpecification()->getOptions());
    made.series->refreshSeriesData({QwtInterval(0.0, 0.0), QwtInterval(0.0, 0.0)});
    // The attributes 2 and 3 are set only if the option is present, so that a series otherwise
    // keeps its own default.
    if (specification->hasOption(QStringLiteral("auto_hide")))
        made.series->setSeriesAttribute(
            2, specification->getOption(QStringLiteral("auto_hide")).toBool());
    if (specification->hasOption(QStringLiteral("direct_refresh")))
        made.series->setSeriesAttribute(
            3, specification->getOption(QStringLiteral("direct_refresh")).toBool());
    if (specification->getPlotType() != Shared::Diagrams::RasterPlotType) {
        const QString id = specification->getIdentification();
        m_attributeMapper.setProperty({utils::Keys::Series(), id, QStringLiteral("identification")},
                                      id);
        m_attributeMapper.setProperty({utils::Keys::Series(), id, QStringLiteral("title")}, title);
        // The entry joins m_series only at the end, so a change reported from here finds no entry
        // for this series yet and causes no replot on its account.
        m_attributeMapper.setProperty({utils::Keys::Series(), id, QStringLiteral("color")},
                                      made.colour);
    }
    made.series->setSeriesAttribute(4, QVariant::fromValue(specification));
    m_series.append({made.series, specification});
}

QwtSymbol *
DiagramWidget::createSymbol(const Shared::Diagrams::Specification::SeriesSymbolSpecification &spec)
{
    // Returns a symbol that the caller must own, or null when none is to be drawn.
    if (!spec.isValid() || !spec.isQwtSymbolType() || spec.getStyle() == QwtSymbol::NoSymbol)
        return nullptr;
    auto *symbol = new QwtSymbol(spec.getStyle(), spec.getBrush(), spec.getPen(), spec.getSize());
    if (!spec.isExtendedDataRequired())
        return symbol;
    // The meaning depends on the style: base64 text of an image file for pixmap and graphic, the
    // document itself for SVG.
    const QByteArray data = spec.getData().toLatin1();
    switch (spec.getStyle()) {
    case QwtSymbol::Pixmap:
    case QwtSymbol::Graphic: {
        QImage image;
        // Data that cannot be read as an image leaves the symbol without a picture; it is still
        // returned with its pin point.
        if (!image.loadFromData(QByteArray::fromBase64(data)))
            break;
        // The rotated image grows to its new bounds: 20 by 10 pixels turned by 90 degrees become
        // 10 by 20.
        const QPixmap pixmap = QPixmap::fromImage(
            image.transformed(QTransform().rotate(spec.getAngle()), Qt::FastTransformation));
        if (spec.getStyle() == QwtSymbol::Pixmap) {
            symbol->setPixmap(pixmap);
        } else {
            QwtGraphic graphic;
            QPainter painter(&graphic);
            painter.drawTiledPixmap(pixmap.rect(), pixmap, QPoint(0, 0));
            // Painting must be finished before the graphic is copied into the symbol, as the
            // painter may still hold state for it.
            painter.end();
            symbol->setGraphic(graphic);
        }
        break;
    }
    case QwtSymbol::SvgDocument:
        symbol->setSvgDocument(data);
        break;
    default:
        break;
    }
    // Places the symbol by this point instead of its centre, so that the tip of a pin, for
    // example, can sit on the data point. Plain shapes returned earlier stay centred.
    symbol->setPinPoint(spec.getPinPoint(), true);
    return symbol;
}

QwtColumnSymbol *DiagramWidget::createColumnSymbol(
    const Shared::Diagrams::Specification::SeriesSymbolSpecification &spec)
{
    if (!spec.isValid() || !spec.isQwtColumnSymbolType() ||
        spec.getColumnStyle() == QwtColumnSymbol::NoStyle)
        return nullptr;
    auto *symbol = new QwtColumnSymbol(spec.getColumnStyle());
    symbol->setLineWidth(spec.getPen().width());
    symbol->setFrameStyle(spec.getFrameStyle());
    // A column symbol has no pen or brush of its own and paints from a palette. The pen's colour,
    // in the brush's pattern, goes to the WindowText and Base roles and the brush itself to
    // Window: a red pen with a solid blue brush gives a blue column with red for a plain frame.
    const QBrush penBrush(spec.getPen().color(), spec.getBrush().style());
    QPalette palette = symbol->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, penBrush);
    palette.setBrush(QPalette::All, QPalette::Base, penBrush);
    palette.setBrush(QPalette::All, QPalette::Window, spec.getBrush());
    symbol->setPalette(palette);
    return symbol;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
DiagramWidget::suffixedContext(const QStringList &suffix) const
{
    // The new context wraps the widget's own and extends only its modules path. A tool provider
    // given its id therefore works below the widget's path, where removeTools() later deletes its
    // attributes.
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getContext(),
        QMap<Shared::GuiContexts::Type, QStringList>{{Shared::GuiContexts::Modules, suffix}});
}

std::shared_ptr<ToolProviderInterface> DiagramWidget::findToolProvider(const QString &name) const
{
    for (const auto &provider : m_toolProviders) {
        if (provider->getIdentification() == name)
            return provider;
    }
    return nullptr;
}

std::shared_ptr<ToolProviderInterface> DiagramWidget::createToolProviderByName(const QString &name)
{
    const auto repository = utils::GetPublishedRepository<
        Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr>(
        *this, utils::Keys::ToolProviderRepository());
    return repository ? repository->createToolProvider(name) : nullptr;
}

QStringList DiagramWidget::addToolContainer(
    const QString &id,
    const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &container)
{
    if (!container)
        return {};
    // A provider that already exists takes the new tools in, so a second request for the same id
    // does not create another one.
    if (const auto provider = findToolProvider(id))
        return provider->mergeToolContainer(container);
    // A new provider is initialised before it gets tools, and is kept only if it accepted at least
    // one. Otherwise the last reference ends here and the caller sees an empty list.
    const auto provider = createToolProviderByName(id);
    if (!provider ||
        !provider->initializeToolProvider(suffixedContext({id}), m_ui->plotDiagramWidget))
        return {};
    const QStringList ids = provider->mergeToolContainer(container);
    if (!ids.isEmpty())
        m_toolProviders.append(provider);
    return ids;
}

void DiagramWidget::onAddElementRequest(QVariant element)
{
    // The result is dropped: a requester learns the outcome from addElementReceived, which is not
    // emitted for a request that cannot be read.
    addTool(element);
}

void DiagramWidget::onRemoveElementRequest(QVariant uuid)
{
    removeTools(uuid);
}

// Adds the tools of a JSON request that are not there yet, container by container. True means that
// the request could be read, not that a tool was added; the answer tells which ones were.
bool DiagramWidget::addTool(const QVariant &request)
{
    const QJsonDocument document = utils::ConvertRequestToJsonDocument(request);
    if (document.isNull() || document.isEmpty() || !document.isObject()) {
        MODULE_LOG().warning()
            << "DiagramWidget::addTool() invalid json document received, document is empty="
            << int(document.isEmpty()) << " is null=" << int(document.isNull())
            << " is object=" << int(document.isObject());
        return false;
    }
    if (document.object().isEmpty()) {
        MODULE_LOG().warning()
            << "DiagramWidget::addTool() the received request contains no QJsonObject!";
        return false;
    }
    const auto tools = Converter::ToolsConverter().convert(
        Converter::Environment(utils::RemoveLocalFileIncludes(document.object()), {}));

    QMap<QString, QStringList> result;
    for (const QString &id : tools->getAvailableToolContainerIds()) {
        const auto container = tools->getToolContainerById(id);
        if (!container)
            continue;
        Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList newTools;
        for (const auto &tool : container->getToolSpecifications()) {
            bool exists = false;
            for (const auto &provider : qAsConst(m_toolProviders)) {
                // A tool counts as present if both its kind and its instance id match. Only that
                // tool is left out: of a and b, with a already there, b is still added.
                if (provider->getIdentification() == tool->getIdentification() &&
                    provider->getToolInstanceIds().contains(tool->getInstanceIdentification())) {
                    exists = true;
                    break;
                }
            }
            if (!exists) {
                newTools << tool;
                continue;
            }
            MODULE_LOG().warning()
                << "DiagramWidget::addTool() the tool " << tool->getIdentification()
                << " with the id " << tool->getInstanceIdentification() << " already exists!";
        }
        if (newTools.isEmpty())
            continue;
        // The translator found for the first new tool serves the whole part. Only when there is
        // none are the translation definitions of each tool gathered instead.
        const auto translator =
            container->getTranslatorById(newTools.first()->getInstanceIdentification());
        Shared::Diagrams::Specification::ToolContainerSpecificiation::TranslationDefinitions
            translations;
        if (!translator) {
            for (const auto &tool : qAsConst(newTools))
                translations.insert(
                    tool->getInstanceIdentification(),
                    container->getTranslationDefinitionsById(tool->getInstanceIdentification()));
        }
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr part =
            std::make_shared<const Shared::Diagrams::Specification::ToolContainerSpecificiation>(
                newTools, translations, translator);
        result[id] << addToolContainer(id, part);
    }

    QJsonObject answer;
    for (auto entry = result.constBegin(); entry != result.constEnd(); ++entry) {
        const auto provider = findToolProvider(entry.key());
        if (!provider)
            continue;
        // The answer maps each container id to its accepted tools, and each tool to its uuid. A
        // provider that took nothing gets an empty object, while an id without a provider is
        // missing altogether.
        QJsonObject taken;
        for (const QString &toolId : entry.value()) {
            const QString uuid = provider->getPropertyName(toolId);
            if (!uuid.isEmpty())
                taken.insert(toolId, QJsonObject{{utils::Keys::Uuid(), uuid}});
        }
        answer.insert(entry.key(), taken);
    }
    Q_EMIT addElementReceived(
        QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    return true;
}

bool DiagramWidget::removeTools(const QVariant &request)
{
    // A single string converts to a list of one, so one uuid can be sent without a list. An empty
    // list returns false and sends no answer.
    const QStringList uuids = request.toStringList();
    if (uuids.isEmpty())
        return false;
    const auto appConfig = getAppConfig();
    QJsonObject answer;
    for (const QString &uuid : uuids) {
        std::shared_ptr<ToolProviderInterface> provider;
        for (const auto &candidate : qAsConst(m_toolProviders)) {
            if (candidate->getPropertyNames().contains(uuid)) {
                provider = candidate;
                break;
            }
        }
        if (!provider) {
            MODULE_LOG().warning() << "DiagramWidget::removeTools() the tool  with the uuid "
                                   << uuid << " does not exists!";
            // An unknown uuid is logged and passed over; the remaining ones are still removed.
            continue;
        }
        const auto container = provider->getToolContainer();
        const QString toolId = provider->getPropertyValue(uuid);
        if (!container || toolId.isEmpty())
            continue;
        // This pointer keeps the specification alive after the provider has given the tool up; its
        // ids are needed below for the path and the answer.
        const auto tool = container->getToolSpecificationById(toolId);
        if (!tool)
            continue;
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr part =
            std::make_shared<const Shared::Diagrams::Specification::ToolContainerSpecificiation>(
                Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList{tool},
                Shared::Diagrams::Specification::ToolContainerSpecificiation::
                    TranslationDefinitions{
                        {toolId, container->getTranslationDefinitionsById(toolId)}},
                container->getTranslatorById(toolId));
        // An empty result means that the provider kept the tool, so its attribute stays and the
        // uuid does not appear in the answer.
        if (provider->subtractToolContainer(part).isEmpty())
            continue;
        if (appConfig) {
            appConfig->getAttributesManipulationInterface()->deleteAttribute(
                getAttributePath(Shared::GuiContexts::Modules, provider->getIdentification(),
                                 tool->getInstanceIdentification()),
                Bramlet::Notification::AnyDeletePoint);
        }
        // A provider that is no longer valid after losing the tool is taken down as well. The
        // local pointer keeps it alive past its removal from the list, until its own path is
        // deleted and it is uninitialised.
        if (!provider->isValid()) {
            m_toolProviders.removeAll(provider);
            if (appConfig)
                appConfig->getAttributesManipulationInterface()->deleteAttribute(
                    getAttributePath(Shared::GuiContexts::Modules,
                                     QStringList{provider->getIdentification()}),
                    Bramlet::Notification::AnyDeletePoint);
            provider->uninitializeToolProvider();
        }
        // toObject() returns a copy, so it is extended and put back. This way two removed tools of
        // one kind end up in the same object instead of the second replacing the first.
        QJsonObject kind = answer.value(tool->getIdentification()).toObject();
        kind.insert(tool->getInstanceIdentification(), QJsonObject{{utils::Keys::Uuid(), uuid}});
        answer.insert(tool->getIdentification(), kind);
    }
    // Sent even if no tool was removed; the answer is then an empty object, which tells the
    // requester that the request was handled.
    Q_EMIT removeElementReceived(
        QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    return true;
}

} // namespace Widgets
