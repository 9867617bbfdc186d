/*
 * Declares the picker description together with its two parts, the rubber band and the tracker,
 * and the map types for key and mouse patterns. RangeBandSpecification uses the mouse pattern map
 * too, so changing that alias affects both tools. Code that reads a picker fetches the parts by
 * value and asks isDefaultConstructed() before using their pens and modes.
 */
#pragma once

#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QIcon>
#include <QMap>
#include <QPair>
#include <QPen>
#include <QVariant>

#include <qwt_event_pattern.h>
#include <qwt_picker.h>
#include <qwt_plot.h>

namespace Shared::Diagrams::Specification {

using KeyPatternMap = QMap<QwtEventPattern::KeyPatternCode, QwtEventPattern::KeyPattern>;
using MousePatternMap = QMap<QwtEventPattern::MousePatternCode, QwtEventPattern::MousePattern>;

// The rubber band of a picker; a default-constructed one means none.
class QUENBY_EXPORT RubberBandSpecification
{
public:
    RubberBandSpecification();
    // Use this one for a band that was really configured; it clears the default-constructed flag
    // even for an empty pen.
    RubberBandSpecification(const QPen &pen, const QwtPicker::RubberBand &rubberBand);
    RubberBandSpecification(const RubberBandSpecification &other);
    RubberBandSpecification &operator=(const RubberBandSpecification &other);
    // Virtual, so an object of a derived class can be deleted through a pointer to this type.
    virtual ~RubberBandSpecification();

    // Tells how the object, or the one it was copied from, was built; the pen and band values are
    // not compared.
    bool isDefaultConstructed() const;
    QPen getPen() const;
    QwtPicker::RubberBand getRubberBand() const;

private:
    // Private, so the flag cannot be picked from outside: it follows from the public constructor
    // that was used.
    RubberBandSpecification(const bool &isDefaultConstructed, const QPen &pen,
                            const QwtPicker::RubberBand &rubberBand);

    bool m_isDefaultConstructed;
    QPen m_pen;
    QwtPicker::RubberBand m_rubberBand;
};

// The tracker text of a picker; a default-constructed one means none.
class QUENBY_EXPORT TrackerSpecification
{
public:
    TrackerSpecification();
    // The formatters are given by identifier, one per axis; both are strings, so swapping them
    // compiles without a warning.
    TrackerSpecification(const QPen &pen, const QwtPicker::DisplayMode &displayMode,
                         const QString &formatterIdForXAxis, const QString &formatterIdForYAxis,
                         const QMap<QString, QVariant> &options);
    TrackerSpecification(const TrackerSpecification &other);
    TrackerSpecification &operator=(const TrackerSpecification &other);
    virtual ~TrackerSpecification();

    bool isDefaultConstructed() const;
    QPen getPen() const;
    QwtPicker::DisplayMode getDisplayMode() const;
    QString getFormatterIdForXAxis() const;
    QString getFormatterIdForYAxis() const;
    QMap<QString, QVariant> getOptions() const;
    // Gives an invalid QVariant when the key is missing.
    QVariant getOption(const QString &key) const;
    bool hasOptions(const QString &key) const;

private:
    TrackerSpecification(const bool &isDefaultConstructed, const QPen &pen,
                         const QwtPicker::DisplayMode &displayMode,
                         const QString &formatterIdForXAxis, const QString &formatterIdForYAxis,
                         const QMap<QString, QVariant> &options);

    bool m_isDefaultConstructed;
    QPen m_pen;
    QwtPicker::DisplayMode m_displayMode;
    QString m_formatterIdForXAxis;
    QString m_formatterIdForYAxis;
    QMap<QString, QVariant> m_options;
};

// An interactive picker; the identification names its picker class.
class QUENBY_EXPORT PickerSpecification : public utils::ToolSpecification
{
public:
    PickerSpecification();
    PickerSpecification(const QString &identification, const QString &instanceIdentification,
                        const QPair<QwtPlot::Axis, QwtPlot::Axis> &axesIdentification,
                        const bool &enabled, const KeyPatternMap &keyPattern,
                        const MousePatternMap &mousePattern,
                        const QMap<QString, QString> &translations,
                        const RubberBandSpecification &rubberBand,
                        const TrackerSpecification &tracker, const QIcon &icon);
    PickerSpecification(const PickerSpecification &other);
    // Does not assign the base part member by member but leaves it to assignEnabled().
    PickerSpecification &operator=(const PickerSpecification &other);
    ~PickerSpecification() override;

    // Same text as the instance identification.
    QString getPickerIdentification() const;
    QPair<QwtPlot::Axis, QwtPlot::Axis> getAxesIdentification() const;
    KeyPatternMap getKeyPattern() const;
    MousePatternMap getMousePattern() const;
    QMap<QString, QString> getTranslations() const;
    QString getTranslationByLanguage(const QString &language) const;
    RubberBandSpecification getRubberbandSpecification() const;
    TrackerSpecification getTrackerSpecification() const;
    QIcon getIcon() const;
    // Stricter than the base check, as it also asks for an instance identification.
    bool isValid() const override;

private:
    QPair<QwtPlot::Axis, QwtPlot::Axis> m_axesIdentification;
    // The pattern code is the key, so there is at most one key pattern per code, and inserting a
    // code again replaces the earlier pattern.
    KeyPatternMap m_keyPattern;
    MousePatternMap m_mousePattern;
    QMap<QString, QString> m_translations;
    // Held by value and therefore always present; "no rubber band" is expressed by its flag, not
    // by a null pointer.
    RubberBandSpecification m_rubberBand;
    // Present in the same way, with its own flag for "no tracker".
    TrackerSpecification m_tracker;
    QIcon m_icon;
};

} // namespace Shared::Diagrams::Specification
