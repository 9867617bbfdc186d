/*
 * Describes an interactive picker as plain values: axes, key and mouse patterns, translated texts,
 * icon, rubber band and tracker. The rubber band and the tracker are small value types of their
 * own, and PickerSpecification stores a copy of each. Both carry a flag that tells a
 * default-constructed object from one built with explicit values, and the public constructors set
 * it by delegating to a private one. After construction the values change only through assignment,
 * and the getters return copies.
 */
#include "Shared/Diagrams/Specification/PickerSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

// Passing true here marks the object as default-constructed; the pen and NoRubberBand are only
// neutral fillers.
RubberBandSpecification::RubberBandSpecification()
    : RubberBandSpecification(true, QPen(), QwtPicker::NoRubberBand)
{}

// The flag is false whatever the arguments are: a band built explicitly with NoRubberBand still
// reports isDefaultConstructed() as false.
RubberBandSpecification::RubberBandSpecification(const QPen &pen,
                                                 const QwtPicker::RubberBand &rubberBand)
    : RubberBandSpecification(false, pen, rubberBand)
{}

RubberBandSpecification::RubberBandSpecification(const bool &isDefaultConstructed, const QPen &pen,
                                                 const QwtPicker::RubberBand &rubberBand)
    : m_isDefaultConstructed(isDefaultConstructed), m_pen(pen), m_rubberBand(rubberBand)
{}

RubberBandSpecification::RubberBandSpecification(const RubberBandSpecification &other) = default;
// The flag is copied with the other fields, so assigning a default-constructed band makes the
// target count as default-constructed too.
RubberBandSpecification &
RubberBandSpecification::operator=(const RubberBandSpecification &other) = default;
RubberBandSpecification::~RubberBandSpecification() = default;

bool RubberBandSpecification::isDefaultConstructed() const
{
    return m_isDefaultConstructed;
}

QPen RubberBandSpecification::getPen() const
{
    return m_pen;
}

QwtPicker::RubberBand RubberBandSpecification::getRubberBand() const
{
    return m_rubberBand;
}

// Same scheme as for the rubber band: the flag is true, and AlwaysOff keeps the tracker text
// hidden.
TrackerSpecification::TrackerSpecification()
    : TrackerSpecification(true, QPen(), QwtPicker::AlwaysOff, QString(), QString(), {})
{}

TrackerSpecification::TrackerSpecification(const QPen &pen,
                                           const QwtPicker::DisplayMode &displayMode,
                                           const QString &formatterIdForXAxis,
                                           const QString &formatterIdForYAxis,
                                           const QMap<QString, QVariant> &options)
    : TrackerSpecification(false, pen, displayMode, formatterIdForXAxis, formatterIdForYAxis,
                           options)
{}

// Both public constructors end here, so a new field has to be added to this list and to both
// delegating calls.
TrackerSpecification::TrackerSpecification(const bool &isDefaultConstructed, const QPen &pen,
                                           const QwtPicker::DisplayMode &displayMode,
                                           const QString &formatterIdForXAxis,
                                           const QString &formatterIdForYAxis,
                                           const QMap<QString, QVariant> &options)
    : m_isDefaultConstructed(isDefaultConstructed)
    , m_pen(pen)
    , m_displayMode(displayMode)
    , m_formatterIdForXAxis(formatterIdForXAxis)
    , m_formatterIdForYAxis(formatterIdForYAxis)
    , m_options(options)
{}

TrackerSpecification::TrackerSpecification(const TrackerSpecification &other) = default;
TrackerSpecification &TrackerSpecification::operator=(const TrackerSpecification &other) = default;
TrackerSpecification::~TrackerSpecification() = default;

bool TrackerSpecification::isDefaultConstructed() const
{
    return m_isDefaultConstructed;
}

QPen TrackerSpecification::getPen() const
{
    return m_pen;
}

QwtPicker::DisplayMode TrackerSpecification::getDisplayMode() const
{
    return m_displayMode;
}

// Only the identifier of the formatter is stored, and nothing in this class checks that such a
// formatter exists.
QString TrackerSpecification::getFormatterIdForXAxis() const
{
    return m_formatterIdForXAxis;
}

QString TrackerSpecification::getFormatterIdForYAxis() const
{
    return m_formatterIdForYAxis;
}

QMap<QString, QVariant> TrackerSpecification::getOptions() const
{
    return m_options;
}

// An unknown key gives an invalid QVariant and adds nothing to the map. Use hasOptions() to tell a
// missing key from a stored invalid value.
QVariant TrackerSpecification::getOption(const QString &key) const
{
    return m_options.value(key);
}

// Looks for this one key; it does not tell whether there are options at all.
bool TrackerSpecification::hasOptions(const QString &key) const
{
    return m_options.contains(key);
}

PickerSpecification::PickerSpecification()
    : PickerSpecification(QString(), QString(), {QwtPlot::yLeft, QwtPlot::yLeft}, false, {}, {}, {},
                          RubberBandSpecification(), TrackerSpecification(), QIcon())
{}

PickerSpecification::PickerSpecification(
    const QString &identification, const QString &instanceIdentification,
    const QPair<QwtPlot::Axis, QwtPlot::Axis> &axesIdentification, const bool &enabled,
    const KeyPatternMap &keyPattern, const MousePatternMap &mousePattern,
    const QMap<QString, QString> &translations, const RubberBandSpecification &rubberBand,
    const TrackerSpecification &tracker, const QIcon &icon)
    : utils::ToolSpecification(identification, instanceIdentification, enabled)
    , m_axesIdentification(axesIdentification)
    , m_keyPattern(keyPattern)
    , m_mousePattern(mousePattern)
    , m_translations(translations)
    , m_rubberBand(rubberBand)
    , m_tracker(tracker)
    , m_icon(icon)
{}

PickerSpecification::PickerSpecification(const PickerSpecification &other) = default;

// Written out by hand because the base part goes through assignEnabled(). A new member must be
// added below as well: the defaulted copy constructor would pick it up, but this operator would
// silently leave the old value in place.
PickerSpecification &PickerSpecification::operator=(const PickerSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_axesIdentification = other.m_axesIdentification;
        m_keyPattern = other.m_keyPattern;
        m_mousePattern = other.m_mousePattern;
        m_translations = other.m_translations;
        m_rubberBand = other.m_rubberBand;
        m_tracker = other.m_tracker;
        m_icon = other.m_icon;
    }
    return *this;
}

PickerSpecification::~PickerSpecification() = default;

// This is the instance identification, not the identification, which names the picker class.
QString PickerSpecification::getPickerIdentification() const
{
    return getInstanceIdentification();
}

QPair<QwtPlot::Axis, QwtPlot::Axis> PickerSpecification::getAxesIdentification() const
{
    return m_axesIdentification;
}

KeyPatternMap PickerSpecification::getKeyPattern() const
{
    return m_keyPattern;
}

MousePatternMap PickerSpecification::getMousePattern() const
{
    return m_mousePattern;
}

QMap<QString, QString> PickerSpecification::getTranslations() const
{
    return m_translations;
}

// Passes the whole map to the helper shared with RangeBandSpecification, so both tools resolve a
// language in the same way.
QString PickerSpecification::getTranslationByLanguage(const QString &language) const
{
    return utils::ToolTranslationByLanguage(m_translations, language);
}

RubberBandSpecification PickerSpecification::getRubberbandSpecification() const
{
    return m_rubberBand;
}

TrackerSpecification PickerSpecification::getTrackerSpecification() const
{
    return m_tracker;
}

QIcon PickerSpecification::getIcon() const
{
    return m_icon;
}

bool PickerSpecification::isValid() const
{
    // The base check comes first, and the instance identification must be set on top of it. Axes,
    // patterns, rubber band and tracker play no part in the result.
    return utils::ToolSpecification::isValid() && !getInstanceIdentification().isEmpty();
}

} // namespace Shared::Diagrams::Specification
