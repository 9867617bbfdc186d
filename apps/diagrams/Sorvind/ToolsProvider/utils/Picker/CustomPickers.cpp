/*
 * Puts pointer tools on a Qwt plot canvas: a position tracker, a distance measure and a zoomer.
 * TrackerPicker and ZoomPicker first bind a picker specification, then create the matching Qwt
 * picker on the canvas, configure it and hand it to CustomPickerBase, which holds it through a
 * QPointer and retires it on destruction. The tracker and the zoomer take axes, patterns and
 * converters from shared helpers and build their text in PickerTrackerText. The distance picker
 * sets itself up in configure and reads its own selection instead. Initialization has to come
 * first, because icon, title, zoom queries and edit widgets all draw on the bound specification or
 * the picker.
 */
#include "ToolsProvider/utils/Picker/CustomPickers.h"

#include "Widgets/DistancePickerEditWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QCoreApplication>
#include <QLocale>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>

namespace ToolsProvider::utils {
namespace {

const QString &DefaultPickerIconPath()
{
    static const QString path = QStringLiteral(":/Sorvind/Resources/toolprovider.png");
    return path;
}

// Builds the converter that turns an axis value into text for the given formatter. The locale
// comes from a callback that reads the application's "current_language" property whenever it is
// called, so it isn't frozen at creation. Without an application object the variant is invalid and
// value<QLocale>() yields a default-constructed QLocale.
AxisConverterPtr createAxisConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &formatterId)
{
    auto converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        context, formatterId,
        [] {
            const QVariant language =
                QCoreApplication::instance()
                    ? QCoreApplication::instance()->property("current_language")
                    : QVariant();
            return language.value<QLocale>();
        },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    converter->setOption(QStringLiteral("allowZero"), QVariant());
    converter->setOption(QStringLiteral("allowNegativeValue"), QVariant());
    return converter;
}

// Rubber band and tracker as the specification names them; off where it names none.
void ApplyPickerRubberBandAndTracker(QwtPicker &picker,
                                     const Shared::Diagrams::Specification::PickerSpecification &s)
{
    const auto rubberBand = s.getRubberbandSpecification();
    // A default-constructed specification stands for "none given". The picker is then switched off
    // explicitly, so a setting from an earlier call can't survive.
    if (rubberBand.isDefaultConstructed()) {
        picker.setRubberBand(QwtPicker::NoRubberBand);
    } else {
        picker.setRubberBand(rubberBand.getRubberBand());
        picker.setRubberBandPen(rubberBand.getPen());
    }
    const auto tracker = s.getTrackerSpecification();
    if (tracker.isDefaultConstructed()) {
        picker.setTrackerMode(QwtPicker::AlwaysOff);
    } else {
        picker.setTrackerPen(tracker.getPen());
        picker.setTrackerMode(tracker.getDisplayMode());
    }
}

// Axes, rubber band, tracker, key and mouse patterns and the axis converters.
void ApplyPlotPickerSpecification(QwtPlotPicker &picker,
                                  const Shared::Diagrams::Specification::PickerSpecification &s,
                                  const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  TrackerConverters &converters)
{
    const auto axes = s.getAxesIdentification();
    // setAxis is virtual in Qwt: for a zoomer whose axes change, it also restarts the zoom stack
    // from the scales of the new axes. The converters and tracker text below belong to this same
    // pair, x axis first.
    picker.setAxis(axes.first, axes.second);
    ApplyPickerRubberBandAndTracker(picker, s);
    // A local copy keeps begin and end on the same container whatever the getter returns. Codes
    // that the specification doesn't mention keep the pattern the picker already had.
    const auto keys = s.getKeyPattern();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        picker.setKeyPattern(it.key(), it.value().key, it.value().modifiers);
    const auto buttons = s.getMousePattern();
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        picker.setMousePattern(it.key(), it.value().button, it.value().modifiers);
    const auto tracker = s.getTrackerSpecification();
    // The converters are created even when the tracker is off. Replacing both here means a
    // repeated call leaves no converter from the previous context behind.
    converters.x = createAxisConverter(context, tracker.getFormatterIdForXAxis());
    converters.y = createAxisConverter(context, tracker.getFormatterIdForYAxis());
}

// Chooses between the axis's own label and the converter. With no converter, or one in its default
// state, the scale draw formats the value, so the tracker reads like the axis. If there is no plot
// or no scale draw, the converter formats it, and without a converter the plain number is printed.
QString PickerAxisText(const QwtPlot *plot, int axis, const AxisConverterPtr &converter,
                       double value)
{
    const bool useScale = (!converter || converter->isDefault()) && plot;
    if (useScale) {
        if (const QwtScaleDraw *draw = plot->axisScaleDraw(axis))
            return draw->label(value).text();
    }
    return converter ? converter->convertValue(value) : QString::number(value);
}

// Shows just the coordinate that the rubber band marks: a horizontal line stands at one y, a
// vertical line at one x. Other bands show both, x above y. Both values go into a single arg call,
// so a percent sign inside the x text can't be taken for the second placeholder.
QwtText PickerTrackerText(const QwtPlotPicker &picker, const TrackerConverters &converters,
                          const QPointF &pos)
{
    const QString x = PickerAxisText(picker.plot(), picker.xAxis(), converters.x, pos.x());
    const QString y = PickerAxisText(picker.plot(), picker.yAxis(), converters.y, pos.y());
    switch (picker.rubberBand()) {
    case QwtPicker::HLineRubberBand:
        return QwtText(y);
    case QwtPicker::VLineRubberBand:
        return QwtText(x);
    default:
        return QwtText(QStringLiteral("%1\n%2").arg(x, y));
    }
}

// Switches a Qwt picker off at once and deletes it later.
void RetirePicker(QwtPicker *picker)
{
    // The pointer is null if the canvas, as Qt parent, has already deleted the picker.
    if (!picker)
        return;
    // Deletion waits for the event loop, since the call may come from inside one of the picker's
    // own event handlers. Disabling it first stops it from reacting to the canvas in the meantime.
    picker->setEnabled(false);
    picker->deleteLater();
}

} // namespace

CustomPlotPicker::CustomPlotPicker(QWidget *canvas, PickerSpecificationConstPtr specification)
    : QwtPlotPicker(canvas), m_specification(std::move(specification))
{}

CustomPlotPicker::~CustomPlotPicker() = default;

// Separate from the constructor because it needs the context for the converters. Until it runs,
// the converters are null and the tracker text falls back to the axis labels. Without a
// specification the Qwt defaults stay.
void CustomPlotPicker::applyPickerSpecification(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    if (m_specification)
        ApplyPlotPickerSpecification(*this, *m_specification, context, m_converters);
}

QwtText CustomPlotPicker::trackerTextF(const QPointF &pos) const
{
    return PickerTrackerText(*this, m_converters, pos);
}

// The true argument makes Qwt replot before it records the zoom base, so pending scale changes are
// part of that base.
CustomPlotZoomer::CustomPlotZoomer(QWidget *canvas, PickerSpecificationConstPtr specification)
    : QwtPlotZoomer(canvas, true), m_specification(std::move(specification))
{}

CustomPlotZoomer::~CustomPlotZoomer() = default;

void CustomPlotZoomer::applyPickerSpecification(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    if (m_specification)
        ApplyPlotPickerSpecification(*this, *m_specification, context, m_converters);
}

// Replaces Qwt's limit, which is derived from the size of the zoom base, with a tiny fixed size in
// axis units. Deep zooms into a wide range therefore aren't cut off relative to that range.
QSizeF CustomPlotZoomer::minZoomSize() const
{
    return QSizeF(1e-12, 1e-12);
}

QwtText CustomPlotZoomer::trackerTextF(const QPointF &pos) const
{
    return PickerTrackerText(*this, m_converters, pos);
}

DistancePicker::DistancePicker(QWidget *canvas, PickerSpecificationConstPtr specification)
    : QwtPlotPicker(canvas), m_specification(std::move(specification))
{}

DistancePicker::~DistancePicker() = default;

// Sets up a left-button drag that yields a line of two points, then derives the axes to measure
// on. The axis list is cleared before the specification is checked, so a repeated call never adds
// to old entries. An orientation other than "horizontal" or "vertical" leaves the list empty, and
// the tracker text is then blank.
void DistancePicker::configure()
{
    // The picker takes ownership of the state machine and deletes the one it replaces.
    setStateMachine(new QwtPickerDragLineMachine);
    setMousePattern(QwtEventPattern::MouseSelect1, Qt::LeftButton, Qt::NoModifier);
    m_measurementAxes.clear();
    if (!m_specification)
        return;
    ApplyPickerRubberBandAndTracker(*this, *m_specification);
    const auto tracker = m_specification->getTrackerSpecification();
    const QString orientation =
        tracker.getOption(QStringLiteral("orientation")).toString().toLower();
    // Compared as text, so a boolean true and the string "true" both count, while "True" or "1" do
    // not.
    const bool useBoth =
        tracker.getOption(QStringLiteral("use_both")).toString() == QLatin1String("true");
    const auto axes = m_specification->getAxesIdentification();
    if (orientation == QLatin1String("horizontal")) {
        // Only horizontal axes qualify, because trackerTextF feeds pixel x coordinates into the
        // axis map. With "use_both" the same drag is read on the bottom and the top scale, giving
        // two labels.
        if (Shared::Diagrams::IsHorizontalAxis(axes.first)) {
            if (useBoth)
                m_measurementAxes << QwtPlot::xBottom << QwtPlot::xTop;
            else
                m_measurementAxes << axes.first;
        }
    } else if (orientation == QLatin1String("vertical")) {
        // "use_both" measures as without it: the selection is horizontal in pixels.
        if (Shared::Diagrams::IsHorizontalAxis(axes.second))
            m_measurementAxes << axes.second;
    }
}

QList<int> DistancePicker::measurementAxes() const
{
    return m_measurementAxes;
}

// Flattens the drag to the height of its first point, so the line stays horizontal: (10,40) to
// (90,55) becomes (10,40) to (90,40). For an empty polygon the loop body doesn't run, so first()
// is never called on it.
QPolygon DistancePicker::adjustedPoints(const QPolygon &points) const
{
    QPolygon adjusted = points;
    for (QPoint &point : adjusted)
        point.setY(points.first().y());
    return adjusted;
}

QwtText DistancePicker::trackerTextF(const QPointF &) const
{
    const QPolygon points = selection();
    const QwtPlot *plot = this->plot();
    if (points.size() < 2 || !plot)
        return QwtText(QString());
    QStringList labels;
    for (int axis : m_measurementAxes) {
        const QwtScaleMap map = plot->canvasMap(axis);
        const double distance =
            qAbs(map.invTransform(points.at(1).x()) - map.invTransform(points.at(0).x()));
        if (const QwtScaleDraw *draw = plot->axisScaleDraw(axis))
            labels << draw->label(distance).text();
    }
    return QwtText(labels.join(QLatin1Char(' ')).trimmed());
}

CustomPickerBase::CustomPickerBase(const QString &identification) : m_identification(identification)
{}

// The picker is a child of the canvas and would otherwise stay active there after this object has
// gone.
CustomPickerBase::~CustomPickerBase()
{
    RetirePicker(m_picker);
}

QString CustomPickerBase::getIdentification() const
{
    return m_identification;
}

QIcon CustomPickerBase::getIcon()
{
    return m_specification ? m_specification->getIcon() : QIcon(DefaultPickerIconPath());
}

// Tells whether a picker specification is bound; it says nothing about the Qwt picker itself.
bool CustomPickerBase::isInitialized()
{
    return m_specification != nullptr;
}

void CustomPickerBase::setEnabled(const bool &enabled)
{
    if (m_picker)
        m_picker->setEnabled(enabled);
}

QString CustomPickerBase::getTitleByLanguage(const QString &language)
{
    return m_specification ? m_specification->getTranslationByLanguage(language) : m_identification;
}

// Turns null by itself when the canvas deletes the picker, so callers need to test it on each use.
QPointer<QwtPicker> CustomPickerBase::picker() const
{
    return m_picker;
}

// A missing argument returns early and leaves the earlier binding as it was. A specification of
// another kind makes the cast null, which clears the binding and returns false. On success the
// shared pointer keeps the specification alive for the pickers.
bool CustomPickerBase::bindSpecification(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
    QwtPlot *plot)
{
    if (!context || !specification || !plot)
        return false;
    m_specification =
        std::dynamic_pointer_cast<const Shared::Diagrams::Specification::PickerSpecification>(
            specification);
    return isInitialized();
}

const PickerSpecificationConstPtr &CustomPickerBase::specification() const
{
    return m_specification;
}

void CustomPickerBase::setPicker(QwtPicker *picker)
{
    m_picker = picker;
}

TrackerPicker::TrackerPicker(const QString &identification) : CustomPickerBase(identification)
{}

TrackerPicker::~TrackerPicker() = default;

// A tracker doesn't change the scales, so it has no reason to veto a request.
bool TrackerPicker::queryPicker(const int &, const QVariant &)
{
    return true;
}

void TrackerPicker::prepareReplot()
{}

// The identification decides which Qwt picker is built; any other name returns false without
// creating one. The member functions are called through this-> because the parameter and the local
// variable hide specification() and picker().
bool TrackerPicker::initializePicker(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
    QwtPlot *plot)
{
    if (!bindSpecification(context, specification, plot))
        return false;
    if (getIdentification() == QLatin1String("picker")) {
        auto *picker = new CustomPlotPicker(plot->canvas(), this->specification());
        picker->applyPickerSpecification(context);
        setPicker(picker);
        return true;
    }
    if (getIdentification() != QLatin1String("distance"))
        return false;
    auto *picker = new DistancePicker(plot->canvas(), this->specification());
    picker->configure();
    const QIcon icon = getIcon();
    // The factory may be called after the plot or the picker has been deleted. QPointers then hand
    // the widget null instead of a dangling address.
    const QPointer<QwtPicker> guarded(picker);
    const QPointer<QwtPlot> guardedPlot(plot);
    const PickerSpecificationConstPtr pickerSpecification = this->specification();
    // The widget may outlive this custom picker: it keeps the specification, not the picker.
    m_editWidgetFactory = [icon, guarded, guardedPlot, pickerSpecification]() -> QWidget * {
        const auto axes = pickerSpecification->getAxesIdentification();
        return new Widgets::DistancePickerEditWidget(
            guardedPlot, axes.first, axes.second,
            pickerSpecification->getRubberbandSpecification().getPen(), guarded, icon,
            [pickerSpecification] {
                // The language is looked up on each call, so the title follows a language change
                // made while the widget is open.
                return pickerSpecification->getTranslationByLanguage(
                    ::utils::Keys::CurrentLanguage());
            },
            nullptr);
    };
    setPicker(picker);
    return true;
}

bool TrackerPicker::hasEditWidgets()
{
    return getIdentification() == QLatin1String("distance");
}

// Each call builds a fresh widget. The parent argument is not used, and the returned QPointers own
// nothing. Before a successful initialization the factory is empty and the list is too.
QList<QPointer<QWidget>> TrackerPicker::createEditWidgets(QWidget *)
{
    if (!hasEditWidgets() || !m_editWidgetFactory)
        return {};
    return {QPointer<QWidget>(m_editWidgetFactory())};
}

ZoomPicker::ZoomPicker(const QString &identification) : CustomPickerBase(identification)
{}

ZoomPicker::~ZoomPicker() = default;

// Answers whether a change to an axis may go ahead. With zoomer axes 2 and 0 and a zoom active,
// request 0 for axis 2 is refused and request 1 allowed, while axis 1 passes either way. Without a
// specification there are no axes to guard, so everything passes.
bool ZoomPicker::queryPicker(const int &request, const QVariant &value)
{
    if (!specification())
        return true;
    bool ok = false;
    int axis = value.toInt(&ok);
    // A value that isn't a number is treated as axis 0, which is QwtPlot::yLeft.
    if (!ok)
        axis = 0;
    const auto axes = specification()->getAxesIdentification();
    if (axis != axes.first && axis != axes.second)
        return true;
    switch (request) {
    case 0:
        return !isZoomed();
    case 1:
        return isZoomed();
    default:
        return true;
    }
}

// Lets the zoom base follow scales that changed while nothing was zoomed. During a zoom it does
// nothing, as resetting the base would lose the way back. Passing false avoids a replot from
// within the preparation of one. If the user has stepped back to the base, the deeper stack
// entries are dropped.
void ZoomPicker::prepareReplot()
{
    QwtPlotZoomer *zoomer = this->zoomer();
    if (zoomer && (zoomer->zoomStack().size() == 1 || zoomer->zoomRectIndex() == 0))
        zoomer->setZoomBase(false);
}

bool ZoomPicker::initializePicker(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
    QwtPlot *plot)
{
    if (!bindSpecification(context, specification, plot))
        return false;
    auto *zoomer = new CustomPlotZoomer(plot->canvas(), this->specification());
    zoomer->applyPickerSpecification(context);
    setPicker(zoomer);
    return true;
}

bool ZoomPicker::hasEditWidgets()
{
    return false;
}

QList<QPointer<QWidget>> ZoomPicker::createEditWidgets(QWidget *)
{
    return {};
}

// Index 0 is the zoom base. A missing zoomer counts as not zoomed.
bool ZoomPicker::isZoomed() const
{
    const QwtPlotZoomer *zoomer = this->zoomer();
    return zoomer && zoomer->zoomRectIndex() != 0;
}

QwtPlotZoomer *ZoomPicker::zoomer() const
{
    return qobject_cast<QwtPlotZoomer *>(picker().data());
}

} // namespace ToolsProvider::utils
