/*
 * Builds a band on the plot for each range band specification taken from a container and keeps its
 * two ruler positions in step with stored attributes. Merging configures a band, binds its
 * attribute paths, connects its change signals to writes on the same paths and places the rulers
 * last. Incoming changes return through onAttributeChanged(), which finds the band and the
 * property in the bound value and not in m_bands. That map serves enabling and removal by tool id,
 * and both merging and subtracting refresh the validity from it.
 */
#include "ToolsProvider/RangeBandProvider.h"

#include "ToolsProvider/utils/AttributeValues.h"
#include "ToolsProvider/utils/RangeBand/RangeBand.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "Widgets/RangeBandEditWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

namespace ToolsProvider {
namespace {

// These numbers travel in RangeBandPropertyChange::property, whose default of -1 matches none of
// them, so an unfilled change moves nothing.
enum RangeBandProperty : int {
    FirstRulerProperty = 0,
    SecondRulerProperty = 1,
    ActiveProperty = 2
};

// Moves the ruler unless it already stands there, without a signal.
void SetRangeBandRulerPosition(utils::RangeBand::RangeBand *band, int property, double value)
{
    if (!band)
        return;
    // Any property other than FirstRulerProperty counts as the second ruler here, so a caller must
    // sort out ActiveProperty and unknown values beforehand, as onAttributeChanged() does.
    const bool first = property == FirstRulerProperty;
    const double current = first ? band->getFirstRulerPosition() : band->getSecondRulerPosition();
    // Stops the echo between band and attribute: a moved ruler writes its attribute, and when that
    // write comes back as a change the ruler already stands there. A ruler at 12.5 that receives
    // 12.5 returns here.
    if (utils::Ruler::IsSamePosition(value, current))
        return;
    if (first)
        band->setFirstRulerPosition(value);
    else
        band->setSecondRulerPosition(value);
}

} // namespace

RangeBandProvider::RangeBandProvider(const QString &identification)
    : BandToolProvider(identification)
{}

RangeBandProvider::~RangeBandProvider() = default;

QString RangeBandProvider::getName()
{
    return tr("Range Band");
}

QStringList RangeBandProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !container) {
        MODULE_LOG().warning()
            << "RangeBandProvider::mergeToolContainer() the provided parameter are not valid";
        return {};
    }
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    EnableStates states;
    for (const auto &specification :
         takenSpecifications<Shared::Diagrams::Specification::RangeBandSpecification>(container,
                                                                                      taken)) {
        const QString id = specification->getInstanceIdentification();
        const QPointer<utils::RangeBand::RangeBand> band =
            new utils::RangeBand::RangeBand(plot, specification->getBandOrientation());
        band->setActive(specification->isEnabled());
        band->setRangeBrush(specification->getRangeBandBrush());
        band->setFirstRulerPen(specification->getFirstRulerPen());
        band->setSecondRulerPen(specification->getSecondRulerPen());
        band->setFirstRulerFixed(specification->getFirstRulerIsFixed());
        band->setSecondRulerFixed(specification->getSecondRulerIsFixed());
        band->setRangeIsFixed(specification->getRangeIsFixed());
        band->setXAxis(specification->getXAssignedAxis());
        band->setYAxis(specification->getYAssignedAxis());
        band->setMousePattern(specification->getMousePattern());

        const auto option = [&](const QString &name) {
            // A missing option gives an invalid QVariant, whose toString() is empty, so the calls
            // below can pass on absent options without a check of their own.
            return specification->isOptionAvailable(name) ? specification->getOptionById(name)
                                                          : QVariant();
        };
        // Kept apart from the positions because a plain double can't tell a given default from a
        // missing one. The flags decide below whether the stored attribute is read.
        const bool hasFirstDefault =
            specification->isOptionAvailable(QStringLiteral("first_ruler_default_pos"));
        const bool hasSecondDefault =
            specification->isOptionAvailable(QStringLiteral("second_ruler_default_pos"));
        double first =
            utils::BandDefaultPosition(option(QStringLiteral("first_ruler_default_pos")));
        double second =
            utils::BandDefaultPosition(option(QStringLiteral("second_ruler_default_pos")));
        // Without a base path nothing is bound or connected: the rulers start at the values
        // computed above, and this provider doesn't write later moves to an attribute.
        if (specification->isOptionAvailable(::utils::Keys::AppConfigBasePath())) {
            const QString base = option(::utils::Keys::AppConfigBasePath()).toString();
            const QString firstPath = utils::PrepareBandRulerAttributes(
                base, QStringLiteral("first_ruler_default_pos"),
                option(QStringLiteral("first_ruler_pos_id")).toString(),
                QStringLiteral("first_ruler_pos"), first);
            bindings().addBinding(
                QVariant::fromValue(RangeBandPropertyChange{band, FirstRulerProperty}), firstPath);
            // The band is also the receiver context, so Qt drops the connection together with the
            // band. Being direct, the connection runs the write before the band's signal returns.
            connect(
                band, &utils::RangeBand::RangeBand::firstRulerChanged, band,
                [this, band, firstPath](double value) {
                    onFirstRulerChanged(band, value, firstPath);
                },
                Qt::DirectConnection);
            // A default in the specification takes precedence over the stored value. With no
            // default and an attribute holding 8, first becomes 8; with a default the attribute
            // isn't read here and first keeps the value computed from that default.
            if (!hasFirstDefault)
                first = utils::ReadDoubleAttribute(firstPath);
            const QString secondPath = utils::PrepareBandRulerAttributes(
                base, QStringLiteral("second_ruler_default_pos"),
                option(QStringLiteral("second_ruler_pos_id")).toString(),
                QStringLiteral("second_ruler_pos"), second);
            bindings().addBinding(
                QVariant::fromValue(RangeBandPropertyChange{band, SecondRulerProperty}),
                secondPath);
            connect(
                band, &utils::RangeBand::RangeBand::secondRulerChanged, band,
                [this, band, secondPath](double value) {
                    onSecondRulerChanged(band, value, secondPath);
                },
                Qt::DirectConnection);
            if (!hasSecondDefault)
                second = utils::ReadDoubleAttribute(secondPath);
            bindings().addBinding(
                QVariant::fromValue(RangeBandPropertyChange{band, ActiveProperty}),
                utils::JoinAttributePath({base, QStringLiteral("visible")}));
        }
        states.append({id, specification->isEnabled()});
        m_bands.insert(id, band);
        const auto context = getContext();
        // The factory can run long after the merge. Its copy of the shared pointer keeps the
        // specification alive, while the QPointer turns null if the band is deleted first.
        setEditWidgetFactory(id, [context, specification, band](QWidget *parent) {
            return QPointer<QWidget>(
                new Widgets::RangeBandEditWidget(context, specification, band, parent));
        });
        // Placed once the axes are assigned and the signals connected, so a change signalled from
        // here on also reaches the attribute.
        SetRangeBandRulerPosition(band, FirstRulerProperty, first);
        SetRangeBandRulerPosition(band, SecondRulerProperty, second);
        result << id;
    }
    initializeComponentAttributes(getContext(), {}, states);
    setValid(!getIdentification().isEmpty() && !m_bands.isEmpty());
    return result;
}

QStringList RangeBandProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList ids = giveUpToolContainer(container);
    forgetTools<Shared::Diagrams::Specification::RangeBandSpecification>(container, ids);
    // take() removes the band from the map before removeBand() gets it, so a lookup by id no
    // longer finds it. An id without a band yields a null pointer.
    for (const QString &id : ids)
        removeBand(m_bands.take(id));
    setValid(!m_bands.isEmpty());
    return ids;
}

void RangeBandProvider::onEnableStateChange(const QString &toolId, bool value)
{
    if (const QPointer<utils::RangeBand::RangeBand> band = m_bands.value(toolId))
        band->setActive(value);
}

void RangeBandProvider::onAttributeChanged(const QVariant &boundValue, const QString &,
                                           const QVariant &newValue)
{
    // A bound value of another type converts to a default change with a null band, and a band
    // deleted in the meantime reads as null too; both cases end at the check below.
    const RangeBandPropertyChange change = boundValue.value<RangeBandPropertyChange>();
    if (!change.band)
        return;
    if (change.property == ActiveProperty) {
        change.band->setActive(newValue.toBool());
        return;
    }
    // Text that isn't a number leaves ok false and the ruler where it is: "12.5" moves it to 12.5,
    // "abc" is dropped.
    bool ok = false;
    const double value = newValue.toDouble(&ok);
    if (ok && (change.property == FirstRulerProperty || change.property == SecondRulerProperty))
        SetRangeBandRulerPosition(change.band, change.property, value);
}

void RangeBandProvider::onFirstRulerChanged(utils::RangeBand::RangeBand *rangeBand, double value,
                                            const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

void RangeBandProvider::onSecondRulerChanged(utils::RangeBand::RangeBand *rangeBand, double value,
                                             const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

} // namespace ToolsProvider
