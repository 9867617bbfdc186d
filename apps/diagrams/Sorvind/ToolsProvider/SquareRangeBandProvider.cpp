/*
 * Builds a plot band with four rulers for each usable specification of a merged container and
 * keeps the ruler positions in step with configuration attributes. The merge collects start
 * positions, binds each position attribute to a band and role, connects the ruler signals, and
 * places the rulers last. From then on a moved ruler travels through its signal and slot into the
 * attribute, while a changed attribute travels through the binding into the ruler. The comparison
 * in the position helper stops such a round trip. The band map, keyed by tool id, is what the
 * enable and subtract paths use to find a band again.
 */
#include "ToolsProvider/SquareRangeBandProvider.h"

#include "ToolsProvider/utils/AttributeValues.h"
#include "ToolsProvider/utils/RangeBand/SquareRangeBand.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "Widgets/SquareRangeBandEditWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

namespace ToolsProvider {
namespace {

using SquareBand = utils::RangeBand::SquareRangeBand;
using SquareBandSlot = void (SquareRangeBandProvider::*)(SquareBand *, double, const QString &);

// The attribute keys and signal of one ruler role.
struct SquareBandRulerKeys
{
    Shared::Diagrams::RangeBandRulerRole role;
    QString defaultKey;
    // Names an option, not an attribute: the option's text becomes an extra path element between
    // the base path and the position key.
    QString idOption;
    QString positionKey;
    void (SquareBand::*signal)(double);
};

// One row per role, so the merge can treat all four rulers in one loop. The list is built on the
// first call and shared by all providers.
const QList<SquareBandRulerKeys> &SquareBandRulers()
{
    static const QList<SquareBandRulerKeys> rulers{
        {Shared::Diagrams::FirstHorizontalRuler,
         QStringLiteral("first_horizontal_ruler_default_pos"),
         QStringLiteral("first_horizontal_ruler_pos_id"),
         QStringLiteral("first_horizontal_ruler_pos"), &SquareBand::firstHorizontalRulerChanged},
        {Shared::Diagrams::SecondHorizontalRuler,
         QStringLiteral("second_horizontal_ruler_default_pos"),
         QStringLiteral("second_horizontal_ruler_pos_id"),
         QStringLiteral("second_horizontal_ruler_pos"), &SquareBand::secondHorizontalRulerChanged},
        {Shared::Diagrams::FirstVerticalRuler, QStringLiteral("first_vertical_ruler_default_pos"),
         QStringLiteral("first_vertical_ruler_pos_id"), QStringLiteral("first_vertical_ruler_pos"),
         &SquareBand::firstVerticalRulerChanged},
        {Shared::Diagrams::SecondVerticalRuler, QStringLiteral("second_vertical_ruler_default_pos"),
         QStringLiteral("second_vertical_ruler_pos_id"),
         QStringLiteral("second_vertical_ruler_pos"), &SquareBand::secondVerticalRulerChanged}};
    return rulers;
}

// Moves the ruler of the role unless it already stands there, without a signal.
void SetSquareBandRulerPosition(SquareBand *band, Shared::Diagrams::RangeBandRulerRole role,
                                double value)
{
    // Leaving a ruler alone when it already has the value keeps a position the band itself has
    // just written from being applied to it again.
    if (band && !utils::Ruler::IsSamePosition(value, band->getRulerPosition(role)))
        band->setRulerPosition(role, value);
}

} // namespace

SquareRangeBandProvider::SquareRangeBandProvider(const QString &identification)
    : BandToolProvider(identification)
{}

SquareRangeBandProvider::~SquareRangeBandProvider() = default;

QString SquareRangeBandProvider::getName()
{
    return tr("Square Range Band");
}

QStringList SquareRangeBandProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    // The plot is held weakly, so a plot destroyed since initialization reads as null here and the
    // merge ends before anything is taken over.
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !container) {
        MODULE_LOG().warning()
            << "SquareRangeBandProvider::mergeToolContainer() the provided parameter are not valid";
        return {};
    }
    // This table sits inside the member function because the slots are private and cannot be named
    // from the file-level ruler list. Both tables must cover the same roles: a role missing here
    // would yield a null member pointer that the lambda below then calls.
    static const QMap<Shared::Diagrams::RangeBandRulerRole, SquareBandSlot> slotOfRole{
        {Shared::Diagrams::FirstHorizontalRuler,
         &SquareRangeBandProvider::onFirstHorizontalRulerChanged},
        {Shared::Diagrams::SecondHorizontalRuler,
         &SquareRangeBandProvider::onSecondHorizontalRulerChanged},
        {Shared::Diagrams::FirstVerticalRuler,
         &SquareRangeBandProvider::onFirstVerticalRulerChanged},
        {Shared::Diagrams::SecondVerticalRuler,
         &SquareRangeBandProvider::onSecondVerticalRulerChanged}};
    // Comes before any band is built, since only specifications whose ids were taken get one.
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    EnableStates states;
    for (const auto &specification :
         takenSpecifications<Shared::Diagrams::Specification::SquareRangeBandSpecification>(
             container, taken)) {
        // An invalid specification stays in the held container but gets no band and is absent from
        // the returned ids.
        if (!specification->isValid())
            continue;
        const QString id = specification->getInstanceIdentification();
        // The weak pointer turns null when the band is destroyed, which the bound values and the
        // ruler slots check before they act.
        const QPointer<SquareBand> band = new SquareBand(plot, specification->getOrientation());
        band->setActive(specification->isEnabled());
        band->setBorderPen(specification->getBorderPen());
        band->setRangeBrush(specification->getRangeBandBrush());
        band->setRangeIsFixed(specification->getRangeIsFixed());
        band->setXAxis(specification->getXAssignedAxis());
        band->setYAxis(specification->getYAssignedAxis());
        band->setMousePattern(specification->getMousePattern());
        const auto &rulerSpecifications = specification->getRulerSpecifications();
        // Only roles present in the specification are styled; the others keep what the band set up
        // itself.
        for (auto ruler = rulerSpecifications.constBegin(); ruler != rulerSpecifications.constEnd();
             ++ruler) {
            band->setRulerMode(ruler.key(), ruler->mode);
            band->setRulerIsFixed(ruler.key(), ruler->isFixed);
            band->setRulerPen(ruler.key(), ruler->pen);
        }

        // An absent option gives an invalid variant, which reads as an empty string or, through
        // BandDefaultPosition, as 0.
        const auto option = [&](const QString &name) {
            return specification->isOptionAvailable(name) ? specification->getOptionById(name)
                                                          : QVariant();
        };
        // Positions are gathered here and applied after the bindings, because a stored attribute
        // may still replace the default of a role.
        QMap<Shared::Diagrams::RangeBandRulerRole, double> positions;
        for (const SquareBandRulerKeys &keys : SquareBandRulers())
            positions.insert(keys.role, utils::BandDefaultPosition(option(keys.defaultKey)));
        // Without a base path the rulers still get their default positions, but nothing is bound
        // or written back.
        if (specification->isOptionAvailable(::utils::Keys::AppConfigBasePath())) {
            const QString base = option(::utils::Keys::AppConfigBasePath()).toString();
            for (const SquareBandRulerKeys &keys : SquareBandRulers()) {
                // With the id option "b1", the first horizontal ruler's position lies at base,
                // "b1", "first_horizontal_ruler_pos"; without an id the middle element is dropped.
                const QString path = utils::PrepareBandRulerAttributes(
                    base, keys.defaultKey, option(keys.idOption).toString(), keys.positionKey,
                    positions.value(keys.role));
                // The bound value carries band and role, which is all onAttributeChanged needs to
                // find the ruler again.
                bindings().addBinding(
                    QVariant::fromValue(SquareRangeBandPropertyChange{band, keys.role}), path);
                const SquareBandSlot slot = slotOfRole.value(keys.role);
                // The band is also the context object, so the connection ends with it. Being
                // direct, the slot runs before the emitting call returns.
                connect(
                    band, keys.signal, band,
                    [this, band, path, slot](double value) { (this->*slot)(band, value, path); },
                    Qt::DirectConnection);
                // Without a default option the stored position decides: an attribute already
                // holding 3.5 survives the preparation above, and the ruler starts at 3.5 instead
                // of the substitute 0.
                if (!specification->isOptionAvailable(keys.defaultKey))
                    positions.insert(keys.role, utils::ReadDoubleAttribute(path));
            }
        }
        states.append({id, specification->isEnabled()});
        m_bands.insert(id, band);
        result << id;
        const auto context = getContext();
        // The factory may run much later, so it keeps the specification alive through its shared
        // pointer but holds the band only weakly.
        setEditWidgetFactory(id, [context, specification, band](QWidget *parent) {
            return QPointer<QWidget>(
                new Widgets::SquareRangeBandEditWidget(context, specification, band, parent));
        });
        for (auto position = positions.constBegin(); position != positions.constEnd(); ++position)
            SetSquareBandRulerPosition(band, position.key(), position.value());
    }
    // Registered once for all new bands, after the map is filled, so that an enable change can
    // find its band.
    initializeComponentAttributes(getContext(), {}, states);
    // A container that yields no band leaves the provider invalid unless bands from an earlier
    // merge remain.
    setValid(!getIdentification().isEmpty() && !m_bands.isEmpty());
    return result;
}

QStringList SquareRangeBandProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    // The held container decides which ids really go; only those are forgotten and lose their
    // band.
    const QStringList ids = giveUpToolContainer(container);
    forgetTools<Shared::Diagrams::Specification::SquareRangeBandSpecification>(container, ids);
    for (const QString &id : ids)
        removeBand(m_bands.take(id));
    setValid(!m_bands.isEmpty());
    return ids;
}

void SquareRangeBandProvider::onEnableStateChange(const QString &toolId, bool value)
{
    // An unknown id gives a null pointer and is ignored.
    if (const QPointer<SquareBand> band = m_bands.value(toolId))
        band->setActive(value);
}

void SquareRangeBandProvider::onAttributeChanged(const QVariant &boundValue, const QString &,
                                                 const QVariant &newValue)
{
    // A variant of another type converts to the default value, whose null band makes the test
    // below fail.
    const SquareRangeBandPropertyChange change = boundValue.value<SquareRangeBandPropertyChange>();
    bool ok = false;
    const double value = newValue.toDouble(&ok);
    // The role is stored as a plain integer, so its range is checked before the cast: the default
    // 0 is refused, as is a new value that does not convert to a number.
    if (change.band && ok && change.role >= Shared::Diagrams::FirstHorizontalRuler &&
        change.role <= Shared::Diagrams::SecondVerticalRuler)
        SetSquareBandRulerPosition(
            change.band, static_cast<Shared::Diagrams::RangeBandRulerRole>(change.role), value);
}

// The band-to-attribute direction, like the three slots below. The path was fixed when the signal
// was connected, so the slot needs no lookup.
void SquareRangeBandProvider::onFirstHorizontalRulerChanged(SquareBand *rangeBand, double value,
                                                            const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

void SquareRangeBandProvider::onSecondHorizontalRulerChanged(SquareBand *rangeBand, double value,
                                                             const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

void SquareRangeBandProvider::onFirstVerticalRulerChanged(SquareBand *rangeBand, double value,
                                                          const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

void SquareRangeBandProvider::onSecondVerticalRulerChanged(SquareBand *rangeBand, double value,
                                                           const QString &path)
{
    if (rangeBand)
        utils::WriteAttribute(path, QVariant(value));
}

} // namespace ToolsProvider
