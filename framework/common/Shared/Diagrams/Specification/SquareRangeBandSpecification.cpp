/*
 * Stores the settings of a range band tool and decides whether they are complete. Data enters
 * through the long constructor, to which the short one delegates, or through assignment, and the
 * getters then read it back unchanged. Rulers sit in a map keyed by role, and the per-ruler
 * getters answer for a missing role with the defaults of the ruler struct. isValid() ties the
 * parts together by checking that the map holds the roles which the orientation calls for.
 */
#include "Shared/Diagrams/Specification/SquareRangeBandSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

#include <QList>

#include <algorithm>

namespace Shared::Diagrams::Specification {

// QwtPlot::axisCnt is the number of axes and not an axis itself, so here it stands for "no axis
// assigned". Code that reads the axes of such an object must not pass it on to a plot.
SquareRangeBandSpecification::SquareRangeBandSpecification(const QString &identification)
    : SquareRangeBandSpecification(identification, QString(), false, NoRangeBandOrientation, QPen(),
                                   QBrush(), {}, QIcon(), QwtPlot::axisCnt, QwtPlot::axisCnt, false,
                                   {}, {}, {})
{}

SquareRangeBandSpecification::SquareRangeBandSpecification(
    const QString &identification, const QString &instanceIdentification, const bool &enabled,
    const RangeBandOrientation &orientation, const QPen &borderPen, const QBrush &rangeBandBrush,
    const QMap<QString, QString> &translations, const QIcon &icon, const QwtPlot::Axis &xAxis,
    const QwtPlot::Axis &yAxis, bool rangeIsFixed, const MousePatternMap &mousePattern,
    const QMap<QString, QVariant> &options, const RulerMap &rulerSpecifications)
    : utils::ToolSpecification(identification, instanceIdentification, enabled)
    , m_orientation(orientation)
    , m_borderPen(borderPen)
    , m_rangeBandBrush(rangeBandBrush)
    , m_translations(translations)
    , m_icon(icon)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_rangeIsFixed(rangeIsFixed)
    , m_mousePattern(mousePattern)
    , m_options(options)
    , m_rulerSpecifications(rulerSpecifications)
{}

SquareRangeBandSpecification::SquareRangeBandSpecification(
    const SquareRangeBandSpecification &other) = default;

// The base class takes part through assignEnabled() alone; its own assignment operator is not
// called. A field added to this class must be added here by hand, whereas the defaulted copy
// constructor picks it up by itself.
SquareRangeBandSpecification &
SquareRangeBandSpecification::operator=(const SquareRangeBandSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_orientation = other.m_orientation;
        m_borderPen = other.m_borderPen;
        m_rangeBandBrush = other.m_rangeBandBrush;
        m_translations = other.m_translations;
        m_icon = other.m_icon;
        m_xAxis = other.m_xAxis;
        m_yAxis = other.m_yAxis;
        m_rangeIsFixed = other.m_rangeIsFixed;
        m_mousePattern = other.m_mousePattern;
        m_options = other.m_options;
        m_rulerSpecifications = other.m_rulerSpecifications;
    }
    return *this;
}

SquareRangeBandSpecification::~SquareRangeBandSpecification() = default;

RangeBandOrientation SquareRangeBandSpecification::getOrientation() const
{
    return m_orientation;
}

QPen SquareRangeBandSpecification::getBorderPen() const
{
    return m_borderPen;
}

QBrush SquareRangeBandSpecification::getRangeBandBrush() const
{
    return m_rangeBandBrush;
}

QMap<QString, QString> SquareRangeBandSpecification::getTranslations() const
{
    return m_translations;
}

// Tries the language first, then the "default" entry, and gives an empty string if neither exists.
QString SquareRangeBandSpecification::getTranslationByLanguage(const QString &language) const
{
    return utils::ToolTranslationByLanguage(m_translations, language);
}

QIcon SquareRangeBandSpecification::getIcon() const
{
    return m_icon;
}

QwtPlot::Axis SquareRangeBandSpecification::getXAssignedAxis() const
{
    return m_xAxis;
}

QwtPlot::Axis SquareRangeBandSpecification::getYAssignedAxis() const
{
    return m_yAxis;
}

bool SquareRangeBandSpecification::getRangeIsFixed() const
{
    return m_rangeIsFixed;
}

MousePatternMap SquareRangeBandSpecification::getMousePattern() const
{
    return m_mousePattern;
}

// An unknown id gives an invalid QVariant. Use isOptionAvailable() where a missing option must be
// told from one stored without a value.
QVariant SquareRangeBandSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

bool SquareRangeBandSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

// The reference lives only as long as this object, and its content changes when the object is
// assigned to. Copy the map to keep it longer.
const SquareRangeBandSpecification::RulerMap &
SquareRangeBandSpecification::getRulerSpecifications() const
{
    return m_rulerSpecifications;
}

// A role without an entry yields a default QPen, which is a solid black line and not an invisible
// one. Look in getRulerSpecifications() to learn whether the ruler exists.
QPen SquareRangeBandSpecification::getPenForRuler(const RangeBandRulerRole &role) const
{
    return m_rulerSpecifications.value(role).pen;
}

// NoRulerMode is the answer for a missing role as well as for a ruler that was given this mode.
RangeBandRulerMode
SquareRangeBandSpecification::getModeForRuler(const RangeBandRulerRole &role) const
{
    return m_rulerSpecifications.value(role).mode;
}

bool SquareRangeBandSpecification::getIsFixedForRuler(const RangeBandRulerRole &role) const
{
    return m_rulerSpecifications.value(role).isFixed;
}

// The orientation is turned into a list of required roles, which is then compared with the map. A
// HorizontalRangeBand with only FirstHorizontalRuler fails; with both horizontal rulers it passes
// this step, and additional vertical ones do no harm.
bool SquareRangeBandSpecification::isValid() const
{
    QList<RangeBandRulerRole> required;
    switch (m_orientation) {
    case SquareRangeBand:
        required = {FirstHorizontalRuler, SecondHorizontalRuler, FirstVerticalRuler,
                    SecondVerticalRuler};
        break;
    case HorizontalRangeBand:
        required = {FirstHorizontalRuler, SecondHorizontalRuler};
        break;
    case VerticalRangeBand:
        required = {FirstVerticalRuler, SecondVerticalRuler};
        break;
    // NoRangeBandOrientation, which the short constructor sets, ends here, so such an object is
    // rejected before rulers or mouse patterns are looked at.
    default:
        return false;
    }
    // This needs contains(), because value() would return a default ruler for a missing role and
    // so hide the gap.
    const bool hasRulers =
        std::all_of(required.cbegin(), required.cend(), [this](const RangeBandRulerRole &role) {
            return m_rulerSpecifications.contains(role);
        });
    // No mouse pattern or one is accepted, two are not. The base class check comes on top of the
    // ruler check and does not replace it.
    return utils::ToolSpecification::isValid() && hasRulers && m_mousePattern.size() <= 1;
}

} // namespace Shared::Diagrams::Specification
