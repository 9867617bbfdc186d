/*
 * Drives one axis of a plot from its specification and from application attributes. The
 * constructor attaches the axis and creates the attributes; after that, attribute changes and a
 * timer lead to evaluateAxis(), which chooses an automatic or a fixed interval, limits it to the
 * configured ranges and applies it. The waiting times of automatic scaling live in
 * m_autoScaleState between evaluations. For a print the order is fitAxis(), fitLabelsToPrint(), an
 * update of the axes by the caller, and restoreLabelDensity() afterwards. The free functions in
 * utils read the specification and accept a null axis.
 */
#include "ToolsProvider/AxisProvider.h"

#include "CustomLogStepSizesScaleEngine.h"
#include "CustomLogStepSizesScaleEngineAllPositive.h"
#include "CustomStepSizesScaleEngine.h"
#include "ToolsProvider/utils/Axis/AxisEditWidgetsProvider.h"
#include "ToolsProvider/utils/Axis/AxisScaleWidgetHighlightFilter.h"
#include "Widgets/DiagramWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/AxisOptionsSpecification.h>

#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Diagrams/AxisScaleDraw.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QImage>

#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_series_store.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace utils {
namespace {

// A missing axis or missing options give an invalid variant, which the functions below treat as an
// option that is not set.
QVariant AxisOption(const AxisSpecificationConstPtr &axis, const QString &id)
{
    const auto options = axis ? axis->getOptions() : nullptr;
    return options ? options->getOptionById(id) : QVariant();
}

// An absent option or one of another type converts to a default-constructed range, so
// isDefaultConstructed() is the test for "no range given".
Shared::Diagrams::Specification::RangeOption AxisRangeOption(const AxisSpecificationConstPtr &axis,
                                                             const QString &id)
{
    return AxisOption(axis, id).value<Shared::Diagrams::Specification::RangeOption>();
}

double AxisParse(const ConverterPtr &converter, const QString &text)
{
    return converter ? converter->parseString(text, 0.0, nullptr) : 0.0;
}

// Without the option the limits span all finite doubles, so limiting a value to them changes
// nothing. lowest() is needed here because min() is the smallest positive double.
QPair<double, double> AxisRangeLimits(const ConverterPtr &converter,
                                      const AxisSpecificationConstPtr &axis, const QString &id)
{
    const auto range = AxisRangeOption(axis, id);
    if (range.isDefaultConstructed())
        return {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
    return {AxisParse(converter, range.getLower()), AxisParse(converter, range.getUpper())};
}

bool AxisAllows(const AxisSpecificationConstPtr &axis,
                Shared::Diagrams::AxisScalingAdjustmentProvider kind)
{
    return axis && axis->getAllowedAxisScalingAdjustmentProvider().contains(kind);
}

} // namespace

// Each bound is looked up on its own: first the fixed option, then the upper end of the matching
// range, then the fallback. With fixed_maximum 50 and maximum_range 80 to 100 the maximum is 50;
// without the fixed option it is 100, and without both it is the fallback's maximum. The minimum
// also takes the upper end of its range, so minimum_range -10 to 0 gives 0.
QPair<double, double> GetAxisDefaultInterval(const ConverterPtr &converter,
                                             const AxisSpecificationConstPtr &axis,
                                             const QwtInterval &fallback)
{
    const auto bound = [&](const char *fixed, const char *range, double otherwise) {
        const QVariant value = AxisOption(axis, QString::fromLatin1(fixed));
        if (value.isValid())
            return AxisParse(converter, value.toString());
        const auto option = AxisRangeOption(axis, QString::fromLatin1(range));
        return option.isDefaultConstructed() ? otherwise : AxisParse(converter, option.getUpper());
    };
    return {bound("fixed_minimum", "minimum_range", fallback.minValue()),
            bound("fixed_maximum", "maximum_range", fallback.maxValue())};
}

QPair<double, double> GetAxisMinimumRangeLimits(const ConverterPtr &converter,
                                                const AxisSpecificationConstPtr &axis)
{
    return AxisRangeLimits(converter, axis, QStringLiteral("minimum_range"));
}

QPair<double, double> GetAxisMaximumRangeLimits(const ConverterPtr &converter,
                                                const AxisSpecificationConstPtr &axis)
{
    return AxisRangeLimits(converter, axis, QStringLiteral("maximum_range"));
}

bool HasAxisMinimumRange(const AxisSpecificationConstPtr &axis)
{
    return !AxisRangeOption(axis, QStringLiteral("minimum_range")).isDefaultConstructed();
}

bool HasAxisMaximumRange(const AxisSpecificationConstPtr &axis)
{
    return !AxisRangeOption(axis, QStringLiteral("maximum_range")).isDefaultConstructed();
}

bool IsAxisAutoScalingAllowed(const AxisSpecificationConstPtr &axis)
{
    return AxisAllows(axis, Shared::Diagrams::AxisScalingAdjustmentAutomatic);
}

bool IsAxisAdjustable(const AxisSpecificationConstPtr &axis)
{
    return AxisAllows(axis, Shared::Diagrams::AxisScalingAdjustmentAdjustable);
}

// Also true for a null axis, since that allows neither kind of adjustment.
bool IsAxisScalingFixed(const AxisSpecificationConstPtr &axis)
{
    return !IsAxisAutoScalingAllowed(axis) && !IsAxisAdjustable(axis);
}

bool IsAxisSymmetryEnabled(const AxisSpecificationConstPtr &axis)
{
    return AxisOption(axis, QStringLiteral("symmetry"))
        .value<Shared::Diagrams::Specification::SymmetryOption>()
        .isEnabled();
}

// False covers two cases: the symmetry refers to another range, or there is no symmetry option at
// all.
bool IsAxisSymmetryReferenceMaximum(const AxisSpecificationConstPtr &axis)
{
    return AxisOption(axis, QStringLiteral("symmetry"))
               .value<Shared::Diagrams::Specification::SymmetryOption>()
               .getReferenceRangeId() == QStringLiteral("maximum_range");
}

bool IsAxisTitleVisible(const AxisSpecificationConstPtr &axis)
{
    const QVariant visible = AxisOption(axis, QStringLiteral("title_visible"));
    // Titles are shown unless the option says otherwise.
    return !visible.isValid() || visible.toBool();
}

QString GetTranslatedAxisName(const QwtPlot::Axis &axis)
{
    bool ok = false;
    const QString name = Shared::Diagrams::ConvertAxisIdentificationToString(axis, &ok);
    if (!ok)
        return QCoreApplication::translate("QObject", "unknown type: %1").arg(int(axis));
    return QCoreApplication::translate("QObject", name.toLatin1().constData());
}

QCursor AxisScaleCursor()
{
    // Made once on the GUI thread (every axis of every diagram takes it) and never destroyed:
    // its bitmaps must not outlive the application object.
    static const QCursor *const cursor = [] {
        // QCursor takes a shape and a mask as one-bit bitmaps of the same size. The hot spot, the
        // pixel that does the pointing, is at (11, 19) and has to move along with the picture if
        // that changes.
        const auto bitmap = [](const QString &file) {
            return QBitmap::fromImage(QImage(file).convertToFormat(QImage::Format_Mono));
        };
        return new QCursor(bitmap(QStringLiteral(":/Sorvind/Resources/cursor_scale.bmp")),
                           bitmap(QStringLiteral(":/Sorvind/Resources/cursor_scale_mask.bmp")), 11,
                           19);
    }();
    return *cursor;
}

} // namespace utils

namespace ToolsProvider {
namespace {

// The order matters: createAttributes() pairs these nine names by index with its list of nine
// default values. Add, remove or move an entry in both lists together.
const QStringList &AxisAttributeNames()
{
    static const QStringList names{
        QStringLiteral("auto_scaling"),   QStringLiteral("minimum"),
        QStringLiteral("maximum"),        QStringLiteral("active_minimum"),
        QStringLiteral("active_maximum"), QStringLiteral("scaling_type"),
        QStringLiteral("symmetrical"),    QStringLiteral("symmetrical_reference"),
        QStringLiteral("enabled")};
    return names;
}

} // namespace

// Direction 1 is a growing interval, 2 a shrinking one and 0 none. The clock starts anew, so the
// wait counts from the moment the direction changed.
void AxisProvider::AutoScaleState::setDirection(int newDirection)
{
    direction = newDirection;
    currentTimeout = newDirection == 1 ? increaseTimeout : newDirection == 2 ? decreaseTimeout : 0;
    directionClock.start();
}

AxisProvider::AxisProvider(QObject *parent,
                           const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis)
    : QObject(parent)
    , GuiContextVisitor(context)
    , m_axisSpecification(axis)
    , m_notificationWrapper(new Utilities::BindingNotificationWrapper(),
                            [](QObject *object) { object->deleteLater(); })
    , m_attributeWrapper(new Utilities::BindingAttributeWrapper(),
                         [](QObject *object) { object->deleteLater(); })
    , m_converter(Utilities::Diagrams::GetConverterFromAxisSpecification(context, axis, {}))
{
    // Times are in milliseconds. A missing option means 250; one that is present but no whole
    // number means 0, so a change is followed as soon as the clock has moved at all.
    const auto timeout = [this](const QString &id) -> qint64 {
        if (!optionPresent(id))
            return 250;
        bool ok = false;
        const qint64 value = m_axisSpecification->getOptions()->getOptionById(id).toLongLong(&ok);
        return ok ? value : 0;
    };
    m_autoScaleState.decreaseTimeout = timeout(QStringLiteral("automatic_decrease_timeout"));
    m_autoScaleState.increaseTimeout = timeout(QStringLiteral("automatic_increase_timeout"));
    using Ranges = Shared::Diagrams::Specification::AutomaticToleranceRangeOption;
    const QVariant ranges = optionPresent(QStringLiteral("automatic_tolerance_ranges"))
                                ? m_axisSpecification->getOptions()->getOptionById(
                                      QStringLiteral("automatic_tolerance_ranges"))
                                : QVariant();
    if (ranges.canConvert<Ranges>())
        m_autoScaleState.toleranceRanges = ranges.value<Ranges>();

    connect(m_notificationWrapper.get(), &Utilities::BindingNotificationWrapper::updateSuccessful,
            this, [this](const QVariant &boundValue) { onBindNotificationsChanged(boundValue); });
    connect(&m_autoScaleState.reevaluationTimer, &QTimer::timeout, this, [this] { updateAxis(); });
    // Comes last because it uses the converter and the attribute wrappers, and because the
    // connections above must be in place when the attributes are created.
    attachToPlot();
}

AxisProvider::~AxisProvider() = default;

int AxisProvider::getAxisIdentification() const
{
    // Without a specification the result is axisCnt, which is no valid axis; Qwt answers an
    // interval query for it with an invalid interval.
    return m_axisSpecification ? m_axisSpecification->getAxisIdentification() : QwtPlot::axisCnt;
}

// The plot is looked up through the parent on every call, so no pointer to it is kept here. It is
// null when the parent is not a diagram widget, and callers have to test for that.
QwtPlot *AxisProvider::plot() const
{
    auto *diagram = qobject_cast<Widgets::DiagramWidget *>(parent());
    return diagram ? diagram->getPlot() : nullptr;
}

QwtInterval AxisProvider::getAxisInterval() const
{
    QwtPlot *shown = plot();
    return shown ? shown->axisInterval(getAxisIdentification()) : QwtInterval();
}

bool AxisProvider::optionPresent(const QString &id) const
{
    const auto options = m_axisSpecification ? m_axisSpecification->getOptions() : nullptr;
    return options && options->isOptionAvailable(id);
}

double AxisProvider::optionDouble(const QString &id, double defaultValue) const
{
    if (!optionPresent(id))
        return defaultValue;
    bool ok = false;
    const double value = m_axisSpecification->getOptions()->getOptionById(id).toDouble(&ok);
    // An option that is present but not numeric counts as 0, not as the default.
    return ok ? value : 0.0;
}

// The default is returned both when nothing is bound under the name and when the bound attribute
// has no valid value.
QVariant AxisProvider::attributeValue(const QString &name, const QVariant &defaultValue) const
{
    const auto wrapper = m_attributeWrapper->get(name);
    const QVariant value = wrapper ? wrapper->getValue<QVariant>() : QVariant();
    return value.isValid() ? value : defaultValue;
}

void AxisProvider::writeAttribute(const QString &name, const QVariant &value)
{
    if (const auto wrapper = m_attributeWrapper->get(name))
        wrapper->setValue(value);
}

// Labels are hidden only while the axis scales automatically and has not yet taken an interval
// from data; until then the numbers would describe the configured interval. This runs on every
// evaluation, so the layout is renewed only when the visibility really changes.
void AxisProvider::showLabels()
{
    QwtPlot *shown = plot();
    if (!shown)
        return;
    const bool visible =
        m_hasData || !attributeValue(QStringLiteral("auto_scaling"), false).toBool();
    QwtScaleDraw *draw = shown->axisScaleDraw(getAxisIdentification());
    if (draw->hasComponent(QwtAbstractScaleDraw::Labels) == visible)
        return;
    draw->enableComponent(QwtAbstractScaleDraw::Labels, visible);
    shown->updateLayout();
}

void AxisProvider::attachToPlot()
{
    QwtPlot *shown = plot();
    if (!shown || !m_axisSpecification)
        return;
    const int axis = getAxisIdentification();
    // 1. Labels through the axis's converter, title unit from the label drawing.
    auto *scaleDraw = new Utilities::Diagrams::AxisScaleDraw(getContext(), m_axisSpecification);
    connect(scaleDraw, &Utilities::Diagrams::AxisScaleDraw::highlightingChanged, shown,
            [shown] { shown->update(); });
    connect(scaleDraw, &Utilities::Diagrams::AxisScaleDraw::titlePrefixAndUnitChanged, this,
            &AxisProvider::onTitlePrefixAndUnitChanged);
    QwtScaleWidget *scale = shown->axisWidget(axis);
    scale->setCursor(::utils::AxisScaleCursor());
    scale->setSpacing(10);
    scale->setMinBorderDist(10, 10);
    new utils::AxisScaleWidgetHighlightFilter(scale, scaleDraw);
    // The plot takes ownership of the scale drawing here and deletes the one it had.
    shown->setAxisScaleDraw(axis, scaleDraw);
    shown->enableAxis(axis, m_axisSpecification->getEnableAxis());
    // 2. The configured interval from the specification alone.
    const auto interval =
        ::utils::GetAxisDefaultInterval(m_converter, m_axisSpecification, QwtInterval(0.0, 1000.0));
    const auto division = m_axisSpecification->getDivision();
    shown->setAxisMaxMajor(axis, division.getMaxMajor());
    shown->setAxisMaxMinor(axis, division.getMaxMinor());
    // A step of 0 leaves the choice of step to the scale engine. Qwt's own automatic scaling stays
    // off, because evaluateAxis() decides about the interval.
    shown->setAxisScale(axis, interval.first, interval.second, 0.0);
    shown->setAxisAutoScale(axis, false);
    // Qwt computes the scale division only here; without this call axisInterval() would still
    // return the former interval.
    shown->updateAxes();
    // The attributes have to exist before showLabels(), which reads auto_scaling from them.
    createAttributes();
    showLabels();
    // 3. The scaling editor opens from an enabled axis.
    if (m_axisSpecification->getEnableAxis())
        new utils::AxisEditWidgetsProvider(scale, getContext(), m_axisSpecification);
    updateAxisTitle();
}

// Binds each attribute and creates it with its default if it does not exist yet. Values that are
// already there win over the specification.
void AxisProvider::createAttributes()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto providers = m_axisSpecification->getAllowedAxisScalingAdjustmentProvider();
    // The first provider in the list decides the initial state: automatic before adjustable starts
    // with automatic scaling on, adjustable before automatic starts with it off, although the user
    // may switch to it.
    const bool autoScaling =
        ::utils::IsAxisAutoScalingAllowed(m_axisSpecification) &&
        (providers.isEmpty() ||
         providers.first() != Shared::Diagrams::AxisScalingAdjustmentAdjustable);
    const QwtInterval interval = configuredInterval();
    const auto types = m_axisSpecification->getAllowedAxisScalingTypes();
    const QList<QVariant> defaults{
        autoScaling,
        interval.minValue(),
        interval.maxValue(),
        interval.minValue(),
        interval.maxValue(),
        types.isEmpty() ? QString() : Shared::Diagrams::ConvertAxisScalingToString(types.first()),
        ::utils::IsAxisSymmetryEnabled(m_axisSpecification),
        ::utils::IsAxisSymmetryReferenceMaximum(m_axisSpecification) ? QStringLiteral("maximum")
                                                                     : QStringLiteral("minimum"),
        m_axisSpecification->getEnableAxis()};
    const QStringList &names = AxisAttributeNames();
    for (int index = 0; index < names.size(); ++index) {
        const QString path = getAttributePath(Shared::GuiContexts::Modules, names.at(index));
        // The active_ attributes are output, written by takeInterval(). If their changes were
        // reported back, each applied interval would start another evaluation through
        // onBindNotificationsChanged().
        if (!names.at(index).startsWith(QStringLiteral("active_")))
            m_notificationWrapper->addBinding(names.at(index), path);
        m_attributeWrapper->addBinding(names.at(index), path,
                                       Bramlet::Notification::AnyUpdatePoint);
        if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
            appConfig->getAttributesManipulationInterface()->createAttribute(
                path, defaults.at(index), Bramlet::Notification::PostCreate,
                Bramlet::AppConfig::ReadWriteAccess);
    }
}

QwtInterval AxisProvider::configuredInterval() const
{
    const auto interval =
        ::utils::GetAxisDefaultInterval(m_converter, m_axisSpecification, QwtInterval(0.0, 1000.0));
    const auto *named =
        dynamic_cast<const Utilities::Conversion::NamedConverter *>(m_converter.get());
    // The minimum and maximum attributes count only with a named converter, which also clips them
    // to its range. With another converter or none, the cast gives null and the specification's
    // interval is used unchanged.
    if (!named)
        return QwtInterval(interval.first, interval.second);
    return QwtInterval(named->clipInputPrefixValueToRange(
                           attributeValue(QStringLiteral("minimum"), interval.first).toDouble()),
                       named->clipInputPrefixValueToRange(
                           attributeValue(QStringLiteral("maximum"), interval.second).toDouble()));
}

// Works out the interval that would suit the data. It stays invalid when the data consist of the
// single value 0 and autoscale_minimum_interval is not set; the caller then keeps the configured
// interval.
QwtInterval AxisProvider::automaticInterval(QwtInterval data, const QwtInterval &current,
                                            bool symmetrical, bool withRanges) const
{
    const double tolerance = optionDouble(QStringLiteral("automatic_tolerance"), 0.0);
    double upper = 0.0;
    double lower = 0.0;
    if (symmetrical) {
        // This is only the fallback for the two specific options below: with a tolerance of 0.1 it
        // is 0.05 when tolerance ranges are used and 0.1 otherwise.
        const double base = withRanges ? tolerance / 2.0 : tolerance;
        upper = optionDouble(QStringLiteral("automatic_tolerance_sym_upper"), base);
        lower = optionDouble(QStringLiteral("automatic_tolerance_sym_lower"), base);
    } else {
        upper = optionDouble(QStringLiteral("automatic_tolerance_upper"), tolerance);
        lower = optionDouble(QStringLiteral("automatic_tolerance_lower"), tolerance);
    }
    const auto &ranges = m_autoScaleState.toleranceRanges;
    const auto round = [&ranges](const QwtInterval &interval) {
        return QwtInterval(ranges.roundInRange(interval.minValue()),
                           ranges.roundInRange(interval.maxValue()));
    };
    const auto recalculate = [&](const QwtInterval &interval) {
        return Shared::Diagrams::RecalculateAxisInterval(current, interval, upper, lower);
    };
    // qFuzzyCompare() works relative to its arguments and is of no use next to 0, so 1 is added to
    // both sides. Widths below about 1e-12 count as none.
    const bool hasWidth = !qFuzzyCompare(data.width() + 1.0, 1.0);
    const bool atZero = qFuzzyCompare(data.minValue() + 1.0, 1.0);
    QwtInterval result;
    if (hasWidth) {
        if (!withRanges) {
            // Data that start at or above the highest allowed minimum need no margin below. With
            // minimum_range 0 to 10 and data from 12, withinRanges() holds the axis minimum at 10
            // anyway.
            if (::utils::HasAxisMinimumRange(m_axisSpecification) &&
                data.minValue() >=
                    ::utils::GetAxisMinimumRangeLimits(m_converter, m_axisSpecification).second)
                lower = 0.0;
            // The mirror case: with maximum_range 100 to 200 and data up to 90, withinRanges()
            // raises the maximum to 100, which already leaves room above the data.
            if (::utils::HasAxisMaximumRange(m_axisSpecification) &&
                ::utils::GetAxisMaximumRangeLimits(m_converter, m_axisSpecification).first >=
                    data.maxValue())
                upper = 0.0;
        }
        // Tolerance ranges replace the margins: the bounds are rounded by the ranges and the
        // current interval plays no part.
        result = withRanges ? round(data) : recalculate(data);
    } else if (!atZero) {
        // A single value other than 0 has no width to scale, so the interval is first widened by
        // the margins.
        data = Shared::Diagrams::ResizeAxisInterval(data, upper, lower);
        result = withRanges ? round(data) : recalculate(data);
    } else if (optionPresent(QStringLiteral("autoscale_minimum_interval"))) {
        // A single 0 has no size to derive a margin from, so it is extended by a fixed amount:
        // with 10 the interval becomes 0 to 10.
        data = data.extend(data.maxValue() +
                           optionDouble(QStringLiteral("autoscale_minimum_interval"), 0.0));
        result = withRanges ? round(data) : recalculate(data);
    }
    if (symmetrical && result.isValid()) {
        // The bound farther from 0 is mirrored so that both ends keep the data in view: -3 to 8
        // becomes -8 to 8, and -9 to 4 becomes -9 to 9.
        result = std::abs(result.maxValue()) >= std::abs(result.minValue())
                     ? QwtInterval(-result.maxValue(), result.maxValue())
                     : QwtInterval(result.minValue(), -result.minValue());
    }
    return result;
}

bool AxisProvider::updateAxis()
{
    return evaluateAxis(false);
}

// For prints: applies the interval without waiting for a time-out and leaves the update of the
// axes to the caller.
bool AxisProvider::fitAxis()
{
    return evaluateAxis(true);
}

// Returns false, leaving the axis as it is, when there is no diagram, when the tool providers'
// query says no, or when no series uses the axis. True means that the axis was evaluated, not that
// its interval changed.
bool AxisProvider::evaluateAxis(bool immediately)
{
    auto *diagram = qobject_cast<Widgets::DiagramWidget *>(parent());
    QwtPlot *shown = plot();
    if (!diagram || !shown)
        return false;
    const int axis = getAxisIdentification();
    // Remembers the present interval first, so that fitLabelsToPrint() has a valid one even if no
    // new interval is taken below.
    if (immediately)
        m_printInterval = shown->axisInterval(axis);
    const auto series = diagram->getSeriesByAxis(axis);
    if (!diagram->queryToolProviders(0, axis) || series.isEmpty())
        return false;

    const bool symmetrical = attributeValue(QStringLiteral("symmetrical"), false).toBool();
    const bool autoScaling = attributeValue(QStringLiteral("auto_scaling"), false).toBool();
    // A plot item that is not a store of points cannot be counted this way and is taken to have
    // data.
    const bool hasData = std::any_of(series.cbegin(), series.cend(), [](const auto &entry) {
        const auto *points = dynamic_cast<const QwtSeriesStore<QPointF> *>(entry->getPlotItem());
        return !points || points->dataSize() > 0;
    });
    // One series with this attribute set is enough to apply the interval at once. The two interval
    // methods can switch apply on but do not switch it off.
    bool apply = std::any_of(series.cbegin(), series.cend(), [](const auto &entry) {
        return entry->getSeriesAttribute(3).toBool();
    });
    // The limits come last and so hold for both kinds of interval; they can also cut a symmetrical
    // interval on one side.
    const QwtInterval out = withinRanges(
        autoScaling ? autoScaledInterval(*diagram, *shown, symmetrical, immediately, apply)
                    : fixedInterval(symmetrical, apply));
    // An unchanged interval is not applied again, which saves a signal and two attribute writes
    // per evaluation.
    if (apply && out != shown->axisInterval(axis))
        takeInterval(*shown, out, immediately);
    // Labels come with the first interval taken from the data, not with the data.
    m_hasData =
        hasData && (m_hasData || !autoScaling || immediately || out == shown->axisInterval(axis));
    // Has to follow the assignment to m_hasData, which it reads.
    showLabels();
    return true;
}

// Returns the interval the axis should have and sets apply once it may be taken. The wait keeps
// the axis from jumping with every short peak in the data.
QwtInterval AxisProvider::autoScaledInterval(Widgets::DiagramWidget &diagram, const QwtPlot &shown,
                                             bool symmetrical, bool immediately, bool &apply)
{
    const int axis = getAxisIdentification();
    QwtInterval out = configuredInterval();
    AutoScaleState &state = m_autoScaleState;
    QwtInterval data = diagram.getSeriesInterval(QwtPlot::Axis(axis)).normalized();
    // Keeps a chosen value in view: with 0 forced, data from 3 to 8 give 0 to 8.
    if (optionPresent(QStringLiteral("autoscale_force_value")))
        data = data.extend(optionDouble(QStringLiteral("autoscale_force_value"), 0.0));
    const QwtInterval current = shown.axisInterval(axis);
    const QwtInterval candidate =
        automaticInterval(data, current, symmetrical, state.toleranceRanges.isValid());
    if (candidate.isValid())
        out = candidate;
    if (immediately) {
        state.setDirection(0);
        // Equal widths count as no pending change, so the wait begins again.
        apply = true;
    } else if (qFuzzyCompare(current.width() + 1.0, out.width() + 1.0)) {
        state.directionClock.restart();
    } else {
        // The axis follows a change once it has lasted the time-out of its direction.
        const int direction = out.width() < current.width() ? 2 : 1;
        // Turning from growing to shrinking, or back, starts the wait of the new direction;
        // repeated evaluations in the same direction let the clock run on.
        if (direction != state.direction)
            state.setDirection(direction);
        // The timer checks again even if no new data arrive, at half the shorter time-out: 125 ms
        // for the default of 250 ms in both directions, 50 ms for 100 and 1000.
        const int period = int(std::min(state.increaseTimeout, state.decreaseTimeout) / 2);
        // A running timer is left alone unless its period changed. Starting it each time would
        // push its next shot back, and evaluations more frequent than the period would keep it
        // from ever firing.
        if (!state.reevaluationTimer.isActive() || state.reevaluationTimer.interval() != period)
            state.reevaluationTimer.start(period);
        if (state.directionClock.elapsed() > state.currentTimeout) {
            state.directionClock.restart();
            apply = true;
        }
    }
    return out;
}

// Uses the configured bounds, mirrored around 0 if symmetry is on: a maximum of 100 as reference
// gives -100 to 100, a minimum of -20 gives -20 to 20. There is nothing to wait for, so apply is
// set every time.
QwtInterval AxisProvider::fixedInterval(bool symmetrical, bool &apply)
{
    QwtInterval out = configuredInterval();
    const QString reference =
        attributeValue(QStringLiteral("symmetrical_reference"), QStringLiteral("maximum"))
            .toString();
    if (symmetrical) {
        out = reference == QStringLiteral("maximum") ? QwtInterval(-out.maxValue(), out.maxValue())
                                                     : QwtInterval(out.minValue(), -out.minValue());
    }
    AutoScaleState &state = m_autoScaleState;
    // Clears the pending direction, so that automatic scaling starts with a fresh wait when it is
    // switched on later.
    state.direction = 0;
    state.currentTimeout = 0;
    state.directionClock.start();
    apply = true;
    return out;
}

// Limits each bound to its own range, if it has one. With minimum_range -10 to 0, a minimum of 3
// becomes 0 and one of -25 becomes -10.
QwtInterval AxisProvider::withinRanges(QwtInterval out) const
{
    const auto clamp = [](double value, const QPair<double, double> &range) {
        return value > range.second ? range.second : std::max(range.first, value);
    };
    if (::utils::HasAxisMinimumRange(m_axisSpecification))
        out.setMinValue(clamp(
            out.minValue(), ::utils::GetAxisMinimumRangeLimits(m_converter, m_axisSpecification)));
    if (::utils::HasAxisMaximumRange(m_axisSpecification))
        out.setMaxValue(clamp(
            out.maxValue(), ::utils::GetAxisMaximumRangeLimits(m_converter, m_axisSpecification)));
    // Data wholly outside the ranges collapse the interval; the axis then spans what the ranges
    // allow, so that it keeps its labels.
    if (qFuzzyCompare(out.width() + 1.0, 1.0)) {
        // With both ranges 0 to 100, data from 200 to 300 end up as 100 to 100, and the axis then
        // shows 0 to 100. An inverted interval has width 0 in Qwt and is handled here as well.
        const QwtInterval allowed(
            ::utils::HasAxisMinimumRange(m_axisSpecification)
                ? ::utils::GetAxisMinimumRangeLimits(m_converter, m_axisSpecification).first
                : out.minValue(),
            ::utils::HasAxisMaximumRange(m_axisSpecification)
                ? ::utils::GetAxisMaximumRangeLimits(m_converter, m_axisSpecification).second
                : out.maxValue());
        // If the ranges leave no width either, the collapsed interval is returned unchanged.
        if (allowed.width() > 0.0)
            out = allowed;
    }
    return out;
}

void AxisProvider::takeInterval(QwtPlot &shown, const QwtInterval &out, bool immediately)
{
    shown.setAxisScale(getAxisIdentification(), out.minValue(), out.maxValue(), 0.0);
    // The interval is read back before the next replot (by the next evaluation, by tools); a fit
    // for a print updates the axes once for all of them.
    if (immediately)
        m_printInterval = out;
    else
        shown.updateAxes();
    // Listeners are told after the scale is set. In a fit for a print the plot's axes are not
    // updated yet, so they should use the interval passed along instead of asking the plot.
    Q_EMIT axisIntervalChanged(out);
    writeAttribute(QStringLiteral("active_maximum"), out.maxValue());
    writeAttribute(QStringLiteral("active_minimum"), out.minValue());
}

// Lowers the number of major steps until the labels fit into the given length, which is measured
// in the plot's own font units. It is meant to follow fitAxis(), whose interval it reads.
void AxisProvider::fitLabelsToPrint(double length)
{
    QwtPlot *shown = plot();
    if (!shown || !m_axisSpecification || length <= 0.0)
        return;
    const int axis = getAxisIdentification();
    const bool horizontal = Shared::Diagrams::IsHorizontalAxis(QwtPlot::Axis(axis));
    const QwtScaleDraw *draw = shown->axisScaleDraw(axis);
    const QwtScaleEngine *engine = shown->axisScaleEngine(axis);
    // After fitAxis() the plot may still report the old interval, so the remembered one goes
    // first.
    const QwtInterval interval =
        m_printInterval.isValid() ? m_printInterval : shown->axisInterval(axis);
    m_fittedToPrint = true;
    // From the division's number, each try going down to what the labels' mean pitch allows;
    // the divisions are only tried, the caller updates the axes once.
    int major = std::max(1, m_axisSpecification->getDivision().getMaxMajor());
    // Each pass lowers major by at least one, so the loop ends; at 2 it stops even if the labels
    // are still too long.
    while (major > 2 && draw && engine) {
        const QList<double> ticks = engine
                                        ->divideScale(interval.minValue(), interval.maxValue(),
                                                      major, shown->axisMaxMinor(axis), 0.0)
                                        .ticks(QwtScaleDiv::MajorTick);
        // Fewer than two ticks have no pitch to work with.
        if (ticks.size() < 2)
            break;
        // One line of text each: on a vertical axis only the labels' height counts.
        double needed = 0.0;
        for (const double tick : ticks) {
            const QwtText label = draw->label(tick);
            const QFontMetricsF metrics(label.font(), shown);
            // Half a label's size is added as a gap. On a horizontal axis the widths of all labels
            // are summed up; on a vertical one the height of one label is multiplied by the number
            // of ticks.
            needed += 1.5 * (horizontal ? metrics.size(0, label.text()).width() : metrics.height());
            if (!horizontal) {
                needed *= ticks.size();
                break;
            }
        }
        if (needed <= length)
            break;
        // Example: 11 labels of width 40 need 11 * 60 = 660. In a length of 300, 5 labels fit, and
        // since 5 labels enclose 4 steps, major drops from 10 to 4. If the engine then yields 5
        // ticks, they need exactly 300 and the loop ends.
        const int fitting = int(length / (needed / ticks.size()));
        major = std::max(2, std::min(major - 1, fitting - 1));
    }
    shown->setAxisMaxMajor(axis, major);
}

// Undoes fitLabelsToPrint() with the specification's number of steps. Without a preceding fit it
// does nothing, so it may be called after every print.
void AxisProvider::restoreLabelDensity()
{
    QwtPlot *shown = plot();
    if (!shown || !m_fittedToPrint)
        return;
    m_fittedToPrint = false;
    shown->setAxisMaxMajor(getAxisIdentification(),
                           m_axisSpecification->getDivision().getMaxMajor());
    shown->updateAxes();
}

// Replaces the scale engine according to the scaling_type attribute. An unknown type returns false
// and keeps the present engine.
bool AxisProvider::installScaleEngine()
{
    QwtPlot *shown = plot();
    if (!shown)
        return false;
    const QVariant value = attributeValue(QStringLiteral("scaling_type"), QVariant());
    // The attribute may hold the enumeration itself or its name as text; createAttributes() stores
    // the name.
    auto type = value.userType() == qMetaTypeId<Shared::Diagrams::AxisScalingType>()
                    ? value.value<Shared::Diagrams::AxisScalingType>()
                    : Shared::Diagrams::AxisScalingUnknown;
    if (type == Shared::Diagrams::AxisScalingUnknown)
        type = Shared::Diagrams::ConvertStringToAxisScaling(value.toString());
    if (type == Shared::Diagrams::AxisScalingUnknown)
        return false;
    QList<double> steps = m_axisSpecification->getDivision().getStepSizes();
    // The steps are sorted in ascending order for the linear engine; the two logarithmic engines
    // do not receive them.
    std::sort(steps.begin(), steps.end());
    QwtScaleEngine *engine = nullptr;
    if (type == Shared::Diagrams::AxisScalingLinear)
        engine = new CustomStepSizesScaleEngine(steps);
    else if (type == Shared::Diagrams::AxisScalingLogarithmic)
        engine = new CustomLogStepSizesScaleEngine();
    else
        engine = new CustomLogStepSizesScaleEngineAllPositive();
    const int axis = getAxisIdentification();
    // The plot takes ownership of the new engine and deletes the old one.
    shown->setAxisScaleEngine(axis, engine);
    if (auto *diagram = qobject_cast<Widgets::DiagramWidget *>(parent())) {
        for (const auto &series : diagram->getSeriesByAxis(axis))
            series->setSeriesAttribute(1, 0.0);
    }
    // The numbers are the same as before, but their places on the axis may have moved, so
    // listeners are told as if the interval had changed.
    Q_EMIT axisIntervalChanged(shown->axisInterval(axis));
    return true;
}

// The bound value is the attribute's name, not its content; the handlers read the content
// themselves.
void AxisProvider::onBindNotificationsChanged(QVariant boundValue)
{
    const QString name = boundValue.toString();
    if (name == QStringLiteral("scaling_type")) {
        installScaleEngine();
    } else if (name == QStringLiteral("symmetrical")) {
        // A change of symmetry matters only if the specification enables symmetry.
        if (::utils::IsAxisSymmetryEnabled(m_axisSpecification))
            updateAxis();
    } else if (name == QStringLiteral("enabled")) {
        if (QwtPlot *shown = plot())
            shown->enableAxis(getAxisIdentification(),
                              attributeValue(name, m_axisSpecification->getEnableAxis()).toBool());
    } else {
        // Reached for auto_scaling, minimum, maximum and symmetrical_reference, each of which
        // feeds into the interval.
        updateAxis();
    }
}

void AxisProvider::onTitlePrefixAndUnitChanged(QString unit)
{
    // Kept because the title is built anew from the specification each time and needs the latest
    // unit.
    m_titlePrefixAndUnit = unit;
    updateAxisTitle();
}

bool AxisProvider::updateAxisTitle()
{
    QwtPlot *shown = plot();
    if (!shown || !m_axisSpecification)
        return false;
    // Stays empty for a hidden title; setting it then removes the title shown so far.
    QwtText text;
    if (::utils::IsAxisTitleVisible(m_axisSpecification)) {
        const QString language = ::utils::Keys::CurrentLanguage();
        QString title = m_axisSpecification->getTitleTranslation(language);
        // The template has a place for the unit, filled with the prefix and unit last reported by
        // the scale drawing. A plain title carries no unit.
        if (m_axisSpecification->hasTitleWithUnitTemplate())
            title = m_axisSpecification->getTitleWithUnitTemplateTranslation(language).arg(
                m_titlePrefixAndUnit);
        text.setText(title);
        text.setFont(m_axisSpecification->getFont().font);
        text.setColor(m_axisSpecification->getFont().color);
    }
    shown->setAxisTitle(getAxisIdentification(), text);
    return true;
}

} // namespace ToolsProvider
