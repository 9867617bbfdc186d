/*
 * Measures distances on a Qwt plot: a line dragged with the picker arrives as a polygon in canvas
 * pixels, is converted to axis values and goes to the container, which draws it as a bar with a
 * label. The container keeps one interval curve for the bars and one marker per label; samples and
 * markers are added together and cleared together. The plot may be destroyed before the widget, so
 * the plot is looked up again when needed and its items are released according to whether it still
 * lives.
 */
#include "Widgets/DistancePickerEditWidget.h"

#include "ui_DistancePickerEditWidget.h"

#include <QCoreApplication>

#include <qwt_interval_symbol.h>
#include <qwt_picker.h>
#include <qwt_plot.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>

namespace Widgets {
namespace {

// The plot while it is still one. A plot deletes its items before its child widgets, among them
// a settings panel holding a container, go; a guard still points at it then, but it is no
// longer a QwtPlot.
QwtPlot *DistanceLivePlot(const QPointer<QObject> &plot)
{
    // The cast asks the object for its present type, which is no longer QwtPlot once the base
    // destructors run. A cleared guard gives null too.
    return qobject_cast<QwtPlot *>(plot.data());
}

// A plot deletes the items attached to it when it goes; an item outliving its plot is gone.
template<typename Item> std::shared_ptr<Item> DistanceItem(Item *item, QwtPlot *plot)
{
    // The deleter tells three cases apart: a living plot or none from the start means the item is
    // deleted here, while a plot that has gone has already deleted it. The guard alone could not
    // separate the last two, hence hadPlot.
    return std::shared_ptr<Item>(
        item, [guard = QPointer<QObject>(plot), hadPlot = plot != nullptr](Item *owned) {
            if (DistanceLivePlot(guard) || !hadPlot)
                delete owned;
        });
}

} // namespace

DistanceContainer::DistanceContainer(QwtPlot *plot, QwtPlotIntervalCurve *curve)
    : m_plot(plot), m_curve(DistanceItem(curve, plot))
{}

DistanceContainer::~DistanceContainer()
{
    // Runs while the curve is still held, since it empties the curve and may replot.
    clearDistances();
    if (m_curve && DistanceLivePlot(m_plot))
        m_curve->detach();
}

QwtPlot *DistanceContainer::plot() const
{
    return DistanceLivePlot(m_plot);
}

QwtPlotIntervalCurve *DistanceContainer::curve() const
{
    // The pointer stays non-null after the plot has deleted the curve, so callers check plot() as
    // well before using it.
    return m_curve.get();
}

int DistanceContainer::distanceCount() const
{
    return m_samples.size();
}

QList<QwtPlotMarker *> DistanceContainer::markers() const
{
    QList<QwtPlotMarker *> list;
    for (const auto &marker : m_markers)
        list << marker.get();
    return list;
}

void DistanceContainer::addDistance(double value, const QwtInterval &interval, double distance)
{
    if (!m_plot || !m_curve)
        return;
    // The whole list is kept because setSamples replaces all samples of the curve.
    m_samples.append(QwtIntervalSample(value, interval));
    m_curve->setSamples(m_samples);
    auto marker = DistanceItem(new QwtPlotMarker(QString()), DistanceLivePlot(m_plot));
    marker->setLineStyle(QwtPlotMarker::NoLine);
    // The marker has to use the axes of the curve, or its label would be placed by other scales
    // than the bar.
    marker->setAxes(m_curve->xAxis(), m_curve->yAxis());
    marker->setLabelAlignment(Qt::AlignTop);
    // The label sits at the middle of the bar: an interval from 2 to 6 puts it at 4 along the
    // measured axis.
    const double middle = interval.minValue() + interval.width() / 2.0;
    if (m_curve->orientation() == Qt::Horizontal)
        marker->setValue(middle, value);
    else
        marker->setValue(value, middle);
    marker->setLabel(QwtText(distanceLabel(distance)));
    marker->attach(DistanceLivePlot(m_plot));
    m_markers.append(std::move(marker));
    replotUnlessAuto();
}

void DistanceContainer::clearDistances()
{
    const bool live = DistanceLivePlot(m_plot);
    if (live) {
        // Detached first, while the plot lives; clearing the list then runs the deleters.
        for (const auto &marker : qAsConst(m_markers))
            marker->detach();
    }
    m_markers.clear();
    m_samples.clear();
    if (m_curve && live)
        m_curve->setSamples(m_samples);
    replotUnlessAuto();
}

QString DistanceContainer::distanceLabel(double distance) const
{
    QwtPlot *const plot = DistanceLivePlot(m_plot);
    if (!plot || !m_curve)
        return QString();
    const int axis = m_curve->orientation() == Qt::Horizontal ? m_curve->xAxis() : m_curve->yAxis();
    // The scale draw of the measured axis formats the number, so the label reads like the tick
    // labels of that axis.
    const QwtScaleDraw *draw = plot->axisScaleDraw(axis);
    return draw ? draw->label(qAbs(distance)).text() : QString();
}

void DistanceContainer::replotUnlessAuto()
{
    QwtPlot *plot = DistanceLivePlot(m_plot);
    // With auto replot on, Qwt already refreshes the plot when an item changes, and a call here
    // would draw it again.
    if (plot && !plot->autoReplot())
        plot->replot();
}

DistancePickerEditWidget::DistancePickerEditWidget(
    QwtPlot *plot, int xAxis, int yAxis, const QPen &pen, const QPointer<QwtPicker> &picker,
    const QIcon &icon, const std::function<QString()> &caption, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_ui(std::make_unique<Ui::DistancePickerEditWidget>())
    , m_plot(plot)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_pen(pen)
    , m_container(std::make_unique<DistanceContainer>(plot, new QwtPlotIntervalCurve(QString())))
    , m_picker(picker)
    , m_caption(caption)
{
    m_ui->setupUi(this);
    m_ui->labelIcon->setPixmap(icon.pixmap(m_ui->labelIcon->size()));
    m_ui->pbEnableCursor->setChecked(m_picker && m_picker->isEnabled());
    m_ui->pbClearCursors->setVisible(m_container->distanceCount() > 0);
    if (QwtPlotIntervalCurve *curve = m_container->curve(); curve && m_container->plot()) {
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, false);
        curve->setPen(QPen(QColor(Qt::white), 0, Qt::SolidLine));
        curve->setAxes(m_xAxis, m_yAxis);
        // Horizontal means that the intervals run along the x axis and the value of a sample is
        // its y position.
        curve->setOrientation(Qt::Horizontal);
        // Only the symbols are drawn, so separate measurements are not joined by a line or filled
        // area.
        curve->setStyle(QwtPlotIntervalCurve::NoCurve);
        auto *symbol = new QwtIntervalSymbol(QwtIntervalSymbol::Bar);
        symbol->setWidth(8);
        symbol->setPen(m_pen);
        symbol->setBrush(QBrush(m_pen.color(), Qt::SolidPattern));
        // The curve takes ownership of the symbol.
        curve->setSymbol(symbol);
        curve->attach(m_container->plot());
    }
    if (m_picker)
        connect(m_picker.data(), SIGNAL(selected(QPolygon)), this,
                SLOT(onCustomCursorSelected(QPolygon)));
    retranslate();
}

DistancePickerEditWidget::~DistancePickerEditWidget() = default;

DistanceContainer *DistancePickerEditWidget::container() const
{
    return m_container.get();
}

void DistancePickerEditWidget::retranslate()
{
    m_ui->retranslateUi(this);
    // Set after retranslateUi so that a text from the form cannot replace the caption.
    m_ui->labelCaption->setText(
        m_caption ? m_caption()
                  : QCoreApplication::translate("Widgets::DistancePickerEditWidget",
                                                "Distance measurement"));
}

void DistancePickerEditWidget::on_pbEnableCursor_clicked(bool checked)
{
    if (m_picker)
        m_picker->setEnabled(checked);
}

void DistancePickerEditWidget::on_pbClearCursors_clicked()
{
    m_container->clearDistances();
    m_ui->pbClearCursors->hide();
}

void DistancePickerEditWidget::onCustomCursorSelected(QPolygon pa)
{
    QwtPlot *plot = m_container->plot();
    QwtPlotIntervalCurve *curve = m_container->curve();
    if (pa.isEmpty() || !plot || !curve)
        return;
    const bool horizontal = curve->orientation() == Qt::Horizontal;
    // Only the first and last points count. Ordering them lets a drag to the left, from 300 to
    // 100, measure like one from 100 to 300.
    const QwtInterval pixels = QwtInterval(pa.first().x(), pa.last().x()).normalized();
    const QwtScaleMap valueMap = plot->canvasMap(horizontal ? curve->yAxis() : curve->xAxis());
    const double value = valueMap.invTransform(pa.first().y());
    // Measured on the axis the bar is drawn along, so the bar covers the dragged line.
    const QwtScaleMap measureMap = plot->canvasMap(horizontal ? curve->xAxis() : curve->yAxis());
    const double start = measureMap.invTransform(pixels.minValue());
    const double end = measureMap.invTransform(pixels.maxValue());
    // On an axis from 0 to 10 over 500 pixels, 100 to 300 becomes 2 to 6, a distance of 4. If the
    // axis runs from 10 down to 0, the ends come out as 8 and 4, so they are ordered again.
    m_container->addDistance(value, QwtInterval(start, end).normalized(), qAbs(end - start));
    m_ui->pbClearCursors->setVisible(m_container->distanceCount() > 0);
}

} // namespace Widgets
