/*
 * Places markers on the plot whose coordinates come from configuration attributes or from a
 * double-click. MarkerProvider creates one Marker per specification, sets it up before attaching
 * it, and lets it read its attributes again in prepareReplot(). The two sources exclude each other
 * for each coordinate: one with an attribute option is read by updatePosition(), one without is
 * moved by eventFilter(). m_markers maps tool ids to QPointers, so a marker that has already been
 * deleted is skipped.
 */
#include "ToolsProvider/MarkerProvider.h"

#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <qwt_plot_canvas.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

namespace ToolsProvider {
namespace {

const QString &MarkerXOption()
{
    static const QString key = QStringLiteral("x_value_appconfig");
    return key;
}

const QString &MarkerYOption()
{
    static const QString key = QStringLiteral("y_value_appconfig");
    return key;
}

// The coordinate bound to the attribute named by the option; the current one when there is no
// option, no attribute or no number in it.
double MarkerBoundValue(const Shared::Diagrams::Specification::MarkerSpecification &specification,
                        const QString &option, double current)
{
    // Every failure on the way returns the current coordinate, so the caller sees no change and
    // the marker stays where it is. With a current value of 2.5, an attribute text "abc" gives 2.5
    // and "4" gives 4.0.
    if (!specification.isOptionAvailable(option))
        return current;
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return current;
    QVariant value;
    if (!appConfig->getAttributesQueryInterface()->readAttributeValue(
            specification.getOptionById(option).toString(), value, 0))
        return current;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : current;
}

} // namespace

Marker::Marker(const std::shared_ptr<const Shared::Diagrams::Specification::MarkerSpecification>
                   &specification,
               QwtPlot *plot)
    : QObject(nullptr), QwtPlotMarker(QString()), m_specification(specification), m_plot(plot)
{}

Marker::~Marker() = default;

void Marker::applySpecification()
{
    if (!m_specification)
        return;
    // A plot item receives no mouse events itself, so the marker watches the canvas. The filter is
    // installed only if manual moves are allowed and the canvas is a QwtPlotCanvas. Qt drops the
    // filter when the marker is destroyed.
    if (m_specification->getOptionById(QStringLiteral("allow_manual_move")).toBool() && m_plot &&
        qobject_cast<QwtPlotCanvas *>(m_plot->canvas()))
        m_plot->canvas()->installEventFilter(this);
    // eventFilter() later converts pixels with these axes, so they must be set before a
    // double-click can place the marker correctly.
    setAxes(m_specification->getXAssignedAxis(), m_specification->getYAssignedAxis());
    setLinePen(m_specification->getPen());
    setLineStyle(m_specification->getLineStyle());
    if (m_specification->hasSymbol())
        setSymbol(m_specification->getSymbol());
}

void Marker::updatePosition()
{
    if (!m_specification)
        return;
    const QwtPlot::Axis xAxis = m_specification->getXAssignedAxis();
    // The coordinate follows its attribute only on a real horizontal axis. axisCnt is one past
    // Qwt's last axis and is ruled out first.
    if (xAxis != QwtPlot::axisCnt && Shared::Diagrams::IsHorizontalAxis(xAxis)) {
        const double value = MarkerBoundValue(*m_specification, MarkerXOption(), xValue());
        // Setting a changed coordinate notifies the plot, which replots at once if auto replot is
        // on. Values that differ only by rounding are therefore not set.
        if (!qFuzzyCompare(value, xValue()))
            setXValue(value);
    }
    const QwtPlot::Axis yAxis = m_specification->getYAssignedAxis();
    if (yAxis != QwtPlot::axisCnt && Shared::Diagrams::IsVerticalAxis(yAxis)) {
        const double value = MarkerBoundValue(*m_specification, MarkerYOption(), yValue());
        if (!qFuzzyCompare(value, yValue()))
            setYValue(value);
    }
}

void Marker::updateLabel()
{
    if (!m_specification || !m_specification->isOptionAvailable(QStringLiteral("label_text")))
        return;
    const auto translations = m_specification->getOptionById(QStringLiteral("label_text"))
                                  .value<QMap<QString, QString>>();
    // The "default" text serves as the fallback. With entries "default" = "Limit" and "de" =
    // "Grenze", the language "de" shows "Grenze" and "fr" shows "Limit"; without a "default" entry
    // the label for "fr" is empty.
    const QString fallback = translations.value(QStringLiteral("default"));
    setLabel(QwtText(translations.value(::utils::Keys::CurrentLanguage(), fallback)));
}

bool Marker::eventFilter(QObject *watched, QEvent *event)
{
    // Checking the event type here is what makes the cast to QMouseEvent below valid.
    if (!m_specification || !m_plot || watched != m_plot->canvas() ||
        event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    bool moved = false;
    // The mouse position is in canvas pixels, which invTransform() turns into an axis value. A
    // bound coordinate is left alone, since the next updatePosition() would overwrite it. With
    // only x bound, a double-click moves y alone.
    if (!m_specification->isOptionAvailable(MarkerXOption())) {
        setXValue(m_plot->invTransform(xAxis(), mouse->pos().x()));
        moved = true;
    }
    if (!m_specification->isOptionAvailable(MarkerYOption())) {
        setYValue(m_plot->invTransform(yAxis(), mouse->pos().y()));
        moved = true;
    }
    if (moved)
        m_plot->replot();
    return false;
}

MarkerProvider::MarkerProvider(const QString &identification) : ToolProvider(identification)
{}

MarkerProvider::~MarkerProvider() = default;

QIcon MarkerProvider::getIcon()
{
    return QIcon();
}

bool MarkerProvider::isValid()
{
    return ToolProvider::isValid() && !m_markers.isEmpty();
}

QString MarkerProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Marker");
}

bool MarkerProvider::hasEditWidgets()
{
    return false;
}

QList<QPair<QString, QPointer<QWidget>>> MarkerProvider::createEditWidgets(QWidget *)
{
    return {};
}

void MarkerProvider::prepareReplot()
{
    for (const QPointer<Marker> &marker : qAsConst(m_markers)) {
        if (marker)
            marker->updatePosition();
    }
}

QStringList MarkerProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !container) {
        MODULE_LOG().warning()
            << "MarkerProvider::mergeToolContainer() the provided parameter are not valid";
        return {};
    }
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    EnableStates states;
    for (const auto &specification :
         takenSpecifications<Shared::Diagrams::Specification::MarkerSpecification>(container,
                                                                                   taken)) {
        const QString id = specification->getInstanceIdentification();
        auto *marker = new Marker(specification, plot);
        marker->applySpecification();
        marker->updatePosition();
        marker->updateLabel();
        // Attaching comes last: the setters above notify a plot only once the marker is attached,
        // so the plot first sees the finished marker.
        marker->attach(plot);
        states.append({id, specification->isEnabled()});
        m_markers.insert(id, marker);
        result << id;
    }
    initializeComponentAttributes(getContext(), {}, states);
    return result;
}

QStringList MarkerProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList ids = giveUpToolContainer(container);
    for (const QString &id : ids) {
        // take() drops the entry even if the marker is already gone, and the id is still reported
        // as removed.
        const QPointer<Marker> marker = m_markers.take(id);
        if (!marker)
            continue;
        // The plot must let go of the marker before its deferred deletion, or it would go on
        // drawing it until then.
        marker->detach();
        marker->setParent(nullptr);
        marker->deleteLater();
    }
    return ids;
}

void MarkerProvider::onEnableStateChange(const QString &toolId, bool value)
{
    const QPointer<Marker> marker = m_markers.value(toolId);
    if (marker)
        marker->setVisible(value);
}

} // namespace ToolsProvider
