/*
 * Describes a band between two rulers: its orientation, pens and brush, the axes it belongs to,
 * and which of its parts are fixed. All values are set in one long constructor, and the short one
 * delegates to it with neutral values. Reading goes through getters that return copies, while
 * free-form extras are looked up by key in the options map.
 */
#include "Shared/Diagrams/Specification/RangeBandSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

// Starts disabled and without an axis: axisCnt is the value after yLeft, yRight, xBottom and xTop,
// so it names none of them.
RangeBandSpecification::RangeBandSpecification(const QString &identification)
    : RangeBandSpecification(identification, QString(), false, Qt::Vertical, QPen(), QPen(),
                             QBrush(), {}, QIcon(), QwtPlot::axisCnt, QwtPlot::axisCnt, false,
                             false, false, {}, {})
{}

// Two pens, two axes and three bools stand side by side, so a mixed-up order compiles. Keep to the
// sequence first ruler, second ruler, range for the fixed flags.
RangeBandSpecification::RangeBandSpecification(
    const QString &identification, const QString &instanceIdentification, const bool &enabled,
    const Qt::Orientation &bandOrientation, const QPen &firstRulerPen, const QPen &secondRulerPen,
    const QBrush &rangeBandBrush, const QMap<QString, QString> &translations, const QIcon &icon,
    const QwtPlot::Axis &xAxis, const QwtPlot::Axis &yAxis, bool firstRulerIsFixed,
    bool secondRulerIsFixed, bool rangeIsFixed, const MousePatternMap &mousePattern,
    const QMap<QString, QVariant> &options)
    : utils::ToolSpecification(identification, instanceIdentification, enabled)
    , m_bandOrientation(bandOrientation)
    , m_firstRulerPen(firstRulerPen)
    , m_secondRulerPen(secondRulerPen)
    , m_rangeBandBrush(rangeBandBrush)
    , m_translations(translations)
    , m_icon(icon)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_firstRulerIsFixed(firstRulerIsFixed)
    , m_secondRulerIsFixed(secondRulerIsFixed)
    , m_rangeIsFixed(rangeIsFixed)
    , m_mousePattern(mousePattern)
    , m_options(options)
{}

RangeBandSpecification::RangeBandSpecification(const RangeBandSpecification &other) = default;

// The copy constructor is defaulted but this operator lists each member, so a new field must be
// added here by hand or assignment will keep its old value.
RangeBandSpecification &RangeBandSpecification::operator=(const RangeBandSpecification &other)
{
    if (this != &other) {
        // The base part is left to assignEnabled(); the lines after it cover the fields of this
        // class.
        assignEnabled(other);
        m_bandOrientation = other.m_bandOrientation;
        m_firstRulerPen = other.m_firstRulerPen;
        m_secondRulerPen = other.m_secondRulerPen;
        m_rangeBandBrush = other.m_rangeBandBrush;
        m_translations = other.m_translations;
        m_icon = other.m_icon;
        m_xAxis = other.m_xAxis;
        m_yAxis = other.m_yAxis;
        m_firstRulerIsFixed = other.m_firstRulerIsFixed;
        m_secondRulerIsFixed = other.m_secondRulerIsFixed;
        m_rangeIsFixed = other.m_rangeIsFixed;
        m_mousePattern = other.m_mousePattern;
        m_options = other.m_options;
    }
    return *this;
}

RangeBandSpecification::~RangeBandSpecification() = default;

Qt::Orientation RangeBandSpecification::getBandOrientation() const
{
    return m_bandOrientation;
}

QPen RangeBandSpecification::getFirstRulerPen() const
{
    return m_firstRulerPen;
}

QPen RangeBandSpecification::getSecondRulerPen() const
{
    return m_secondRulerPen;
}

QBrush RangeBandSpecification::getRangeBandBrush() const
{
    return m_rangeBandBrush;
}

QMap<QString, QString> RangeBandSpecification::getTranslations() const
{
    return m_translations;
}

// Uses the same helper as PickerSpecification, with no fallback text passed along.
QString RangeBandSpecification::getTranslationByLanguage(const QString &language) const
{
    return utils::ToolTranslationByLanguage(m_translations, language);
}

QIcon RangeBandSpecification::getIcon() const
{
    return m_icon;
}

// May be axisCnt, which the short constructor sets, so compare with it before using the result as
// a real axis.
QwtPlot::Axis RangeBandSpecification::getXAssignedAxis() const
{
    return m_xAxis;
}

QwtPlot::Axis RangeBandSpecification::getYAssignedAxis() const
{
    return m_yAxis;
}

// The three fixed flags are stored independently: a fixed range does not turn on the ruler flags,
// nor do two fixed rulers turn on the range flag.
bool RangeBandSpecification::getFirstRulerIsFixed() const
{
    return m_firstRulerIsFixed;
}

bool RangeBandSpecification::getSecondRulerIsFixed() const
{
    return m_secondRulerIsFixed;
}

bool RangeBandSpecification::getRangeIsFixed() const
{
    return m_rangeIsFixed;
}

MousePatternMap RangeBandSpecification::getMousePattern() const
{
    return m_mousePattern;
}

// Returns an invalid QVariant for an unknown id, without creating an entry.
QVariant RangeBandSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

// True for a stored key even when its value is an invalid QVariant, which getOptionById() alone
// cannot show.
bool RangeBandSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

} // namespace Shared::Diagrams::Specification
