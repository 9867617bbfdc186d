/*
 * Creates horizontal and vertical rulers on the plot from ruler specifications and ties them to
 * attributes. Merging picks the lines by line style, configureRuler() applies fixed options before
 * attribute values and adds the bindings, and the finished ruler is then filed in m_rulers under
 * its axis. Attribute changes come in through the binding wrapper's signal, and moves go out
 * through the picker's signal. Each entry keeps the wanted visibility apart from the tool's
 * enabled state, so that either can change without losing the other.
 */
#include "ToolsProvider/RulerProvider.h"

#include "ToolsProvider/utils/AttributeValues.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "ToolsProvider/utils/Ruler/RulerPickerBase.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

namespace ToolsProvider {
namespace {

// This key and the two below serve both as option names in the specification and as tags in
// RulerPropertyChange, by which onAttributeChanged() tells the properties apart.
QString RulerTrackerStyleKey()
{
    return QStringLiteral("tracker_text_style");
}

QString RulerVisibleKey()
{
    return QStringLiteral("visible_appconfig");
}

QString RulerLockedKey()
{
    return QStringLiteral("locked_appconfig");
}

} // namespace

// The wrapper is released with deleteLater(), so it is destroyed from the event loop and not in
// the middle of a signal it may be emitting.
RulerProvider::RulerProvider(const QString &identification)
    : ToolProvider(identification)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{
    // With this as the context the connection ends with the provider, even though the wrapper can
    // outlive it until the deferred deletion runs.
    connect(m_bindings.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            [this](const QVariant &boundValue, const QString &path, const QVariant &newValue,
                   const QVariant &) { onAttributeChanged(boundValue, path, newValue); });
}

RulerProvider::~RulerProvider() = default;

QIcon RulerProvider::getIcon()
{
    return QIcon();
}

bool RulerProvider::isValid()
{
    // Holding a tool isn't enough, a ruler must exist as well: a specification whose line has no
    // fitting axis adds nothing to the map.
    return ToolProvider::isValid() && !m_rulers.isEmpty();
}

QString RulerProvider::getName()
{
    return tr("Ruler");
}

bool RulerProvider::hasEditWidgets()
{
    return false;
}

QList<QPair<QString, QPointer<QWidget>>> RulerProvider::createEditWidgets(QWidget *)
{
    return {};
}

QStringList RulerProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !container) {
        MODULE_LOG().warning()
            << "RulerProvider::initialize() the provided parameter are not valid";
        return {};
    }
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    EnableStates states;
    for (const auto &specification :
         takenSpecifications<Shared::Diagrams::Specification::RulerSpecification>(container,
                                                                                  taken)) {
        const bool yValid = Shared::Diagrams::IsVerticalAxis(specification->getYAssignedAxis());
        const bool xValid = Shared::Diagrams::IsHorizontalAxis(specification->getXAssignedAxis());
        // Stays false when no line was created, be it for an unfit axis or for a line style
        // without a case. The id is then left out of the result and gets no enabled state.
        bool made = false;
        switch (specification->getLineStyle()) {
        case QwtPlotMarker::HLine:
            if (yValid) {
                createHorizontalRuler(specification, plot);
                made = true;
            } else {
                MODULE_LOG().warning() << "RulerProvider::initialize(): Ruler style is horizontal "
                                          "but no valid y_axis_assignedwas defined";
            }
            break;
        case QwtPlotMarker::VLine:
            if (xValid) {
                createVerticalRuler(specification, plot);
                made = true;
            } else {
                MODULE_LOG().warning() << "RulerProvider::initialize(): Ruler style is vertical "
                                          "but no valid x_axis_assignedwas defined";
            }
            break;
        case QwtPlotMarker::Cross:
            // The axes are checked separately so that each unfit one gets its own warning, but a
            // cross is built whole or not at all. A valid x axis with an unfit y axis gives one
            // warning and no vertical line either.
            if (!yValid)
                MODULE_LOG().warning() << "RulerProvider::initialize(): Ruler style is cross but "
                                          "no valid y_axis_assignedwas defined";
            if (!xValid)
                MODULE_LOG().warning() << "RulerProvider::initialize(): Ruler style is cross but "
                                          "no valid x_axis_assignedwas defined";
            if (xValid && yValid) {
                createHorizontalRuler(specification, plot);
                createVerticalRuler(specification, plot);
                made = true;
            }
            break;
        default:
            break;
        }
        // A cross has two entries in m_rulers but reports its id and its state once.
        if (made) {
            states.append({specification->getInstanceIdentification(), specification->isEnabled()});
            result << specification->getInstanceIdentification();
        }
    }
    initializeComponentAttributes(getContext(), {}, states);
    return result;
}

void RulerProvider::createHorizontalRuler(const RulerSpecificationConstPtr &specification,
                                          QwtPlot *plot)
{
    auto *ruler = new utils::Ruler::RulerHorizontal(plot, QString());
    if (specification->getYAssignedAxis() != QwtPlot::axisCnt)
        ruler->setPlotAxes(ruler->xAxis(), specification->getYAssignedAxis());
    // The position key is what separates the two lines of a cross: each follows its own attribute,
    // while both read the same visibility, lock and tracker options.
    configureRuler(ruler, *specification, QStringLiteral("y_value_appconfig"));
    // isVisible() is read after configureRuler(), so shown starts with the visibility that the
    // options and the attribute gave the ruler.
    m_rulers[specification->getYAssignedAxis()].append(
        {specification, ruler, ruler->isVisible(), true});
}

void RulerProvider::createVerticalRuler(const RulerSpecificationConstPtr &specification,
                                        QwtPlot *plot)
{
    auto *ruler = new utils::Ruler::RulerVertical(plot, QString());
    // The specification decides the x axis alone; the ruler keeps the y axis it already has, the
    // mirror image of the horizontal case.
    ruler->setPlotAxes(specification->getXAssignedAxis(), ruler->yAxis());
    configureRuler(ruler, *specification, QStringLiteral("x_value_appconfig"));
    m_rulers[specification->getXAssignedAxis()].append(
        {specification, ruler, ruler->isVisible(), true});
}

void RulerProvider::configureRuler(
    utils::Ruler::Ruler *ruler,
    const Shared::Diagrams::Specification::RulerSpecification &specification,
    const QString &positionKey)
{
    // The bound value holds a QPointer next to the key, so a change that arrives after the ruler's
    // deletion is recognised and dropped in onAttributeChanged().
    const auto bind = [this, ruler](const QString &key, const QString &path) {
        m_bindings->addBinding(QVariant::fromValue(RulerPropertyChange{ruler, key}), path);
    };
    const auto text = [&](const QString &key) {
        return specification.getOptionById(key).toString();
    };

    ruler->setLinePen(specification.getPen());
    ruler->setTrackerColor(specification.getPen().color());

    if (specification.isOptionAvailable(RulerTrackerStyleKey())) {
        const QString name = text(RulerTrackerStyleKey());
        ruler->setTrackerTextStyle(utils::Ruler::ConvertStringToTrackingTextStyle(name));
        // This option holds a style name and not an attribute path as the other bound keys do, so
        // the path is put together from the module context, the tool's id and the key. Without a
        // context it begins at the id.
        const QString path = utils::JoinAttributePath(
            (getContext() ? getContext()->getGuiContextByType(Shared::GuiContexts::Modules)
                          : QStringList()) +
            QStringList{specification.getInstanceIdentification(), RulerTrackerStyleKey()});
        utils::CreateMissingAttribute(path, name);
        bind(RulerTrackerStyleKey(), path);
    }
    if (specification.isOptionAvailable(positionKey)) {
        const QString path = text(positionKey);
        const double value = utils::ReadDoubleAttribute(path);
        bind(positionKey, path);
        // Without a picker the ruler still follows its attribute but reports no moves back to it.
        // The picker is the receiver context, so the connection goes when the picker does.
        if (const auto picker = ruler->getPicker()) {
            connect(
                picker, &utils::Ruler::RulerPickerBase::positionChanged, picker,
                [this, path](utils::Ruler::Ruler *moved, double position) {
                    onRulerPositionChanged(moved, position, path);
                },
                Qt::DirectConnection);
        }
        // Goes through the same comparison as later updates, so a ruler that already stands at the
        // stored value isn't set again.
        applyRulerPosition(ruler, value);
    }
    // Visibility has to be settled before the lock, which is applied to a visible ruler only. The
    // attribute is read after the fixed option and overrides it: option true and attribute false
    // give a hidden ruler.
    if (specification.isOptionAvailable(QStringLiteral("visible")))
        ruler->setVisible(specification.getOptionById(QStringLiteral("visible")).toBool());
    if (specification.isOptionAvailable(RulerVisibleKey())) {
        const QString path = text(RulerVisibleKey());
        ruler->setVisible(utils::ReadBoolAttribute(path));
        bind(RulerVisibleKey(), path);
    }
    if (specification.isOptionAvailable(QStringLiteral("locked")) && ruler->isVisible())
        ruler->setLocked(specification.getOptionById(QStringLiteral("locked")).toBool());
    // The attribute overrides the fixed option here too. The binding is added even if the ruler is
    // hidden and the value can't be applied now, so a later change still arrives in
    // onAttributeChanged().
    if (specification.isOptionAvailable(RulerLockedKey())) {
        const QString path = text(RulerLockedKey());
        const bool locked = utils::ReadBoolAttribute(path);
        if (ruler->isVisible())
            ruler->setLocked(locked);
        bind(RulerLockedKey(), path);
    }
    if (specification.isOptionAvailable(QStringLiteral("notify_on_release")) && ruler->getPicker())
        ruler->getPicker()->setNotifyOnRelease(
            specification.getOptionById(QStringLiteral("notify_on_release")).toBool());
}

bool RulerProvider::applyRulerPosition(utils::Ruler::Ruler *ruler, double value)
{
    // Breaks the loop between ruler and attribute. A drag to 3.5 writes 3.5, the change comes back
    // as 3.5, and the false result tells onAttributeChanged() that no replot is needed.
    if (utils::Ruler::IsSamePosition(ruler->getPosition(), value))
        return false;
    ruler->setPosition(value);
    return true;
}

void RulerProvider::onRulerPositionChanged(utils::Ruler::Ruler *ruler, double position,
                                           const QString &path)
{
    if (ruler)
        utils::WriteAttribute(path, QVariant(position));
}

void RulerProvider::onAttributeChanged(const QVariant &boundValue, const QString &,
                                       const QVariant &newValue)
{
    const RulerPropertyChange change = boundValue.value<RulerPropertyChange>();
    utils::Ruler::Ruler *ruler = change.ruler;
    if (!ruler)
        return;
    if (change.optionKey == RulerVisibleKey()) {
        // There is no entry while configureRuler() is still running, because the ruler is filed
        // afterwards. Such a ruler counts as enabled below.
        RulerEntry *entry = entryOf(ruler);
        if (entry)
            entry->shown = newValue.toBool();
        // The attribute can't show a ruler whose tool is switched off. If true arrives while
        // enabled is false, the ruler stays hidden, but shown keeps the true for the next
        // onEnableStateChange().
        ruler->setVisible(newValue.toBool() && (!entry || entry->enabled));
    } else if (change.optionKey == RulerLockedKey()) {
        if (ruler->isVisible())
            ruler->setLocked(newValue.toBool());
    } else if (change.optionKey == RulerTrackerStyleKey()) {
        ruler->setTrackerTextStyle(
            utils::Ruler::ConvertStringToTrackingTextStyle(newValue.toString()));
    } else {
        // Any other key is taken as a position, which covers "x_value_appconfig" and
        // "y_value_appconfig". A value that isn't a number is ignored, and the plot is redrawn
        // only if the ruler had to be moved.
        bool ok = false;
        const double position = newValue.toDouble(&ok);
        if (ok && applyRulerPosition(ruler, position) && getPlot())
            getPlot()->replot();
    }
}

QStringList RulerProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList ids = giveUpToolContainer(container);
    // Entries are filed by axis and not by tool id, so all lists are searched; the two lines of a
    // cross sit in different ones. Both loops go on from what erase() returns, since an erased
    // iterator can't be advanced.
    for (auto axis = m_rulers.begin(); axis != m_rulers.end();) {
        for (auto entry = axis->begin(); entry != axis->end();) {
            if (!ids.contains(entry->specification->getInstanceIdentification())) {
                ++entry;
                continue;
            }
            if (const QPointer<utils::Ruler::Ruler> ruler = entry->ruler) {
                // Detaching and clearing the parent come first, so that neither the plot nor a
                // parent object still holds the ruler while its deferred deletion is pending.
                ruler->detach();
                ruler->setParent(nullptr);
                ruler->deleteLater();
            }
            entry = axis->erase(entry);
        }
        // Axes left without entries are dropped because isValid() looks only at whether the map
        // itself is empty.
        axis = axis->isEmpty() ? m_rulers.erase(axis) : std::next(axis);
    }
    return ids;
}

void RulerProvider::onEnableStateChange(const QString &toolId, bool value)
{
    for (auto &entries : m_rulers) {
        for (RulerEntry &entry : entries) {
            if (!entry.ruler || entry.specification->getInstanceIdentification() != toolId)
                continue;
            entry.enabled = value;
            // shown isn't changed here, so switching off and on again restores the earlier state.
            // A line with shown false stays inactive even when value is true.
            entry.ruler->setActive(value && entry.shown);
        }
    }
}

// The result points into a list inside m_rulers, so it must not be kept across a merge or
// subtract, which change those lists. Null means that the ruler isn't filed.
RulerProvider::RulerEntry *RulerProvider::entryOf(const utils::Ruler::Ruler *ruler)
{
    for (auto &entries : m_rulers) {
        for (RulerEntry &entry : entries) {
            if (entry.ruler == ruler)
                return &entry;
        }
    }
    return nullptr;
}

} // namespace ToolsProvider
