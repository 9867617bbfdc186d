/*
 * Declares an entry that has no data members of its own: its getters and setters go through the
 * keys of DisplayedPropertyNames to the values kept by DataEntry. The samples and the figures
 * describing them are separate properties, so whoever fills the entry must set them consistently.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>
#include <QVector>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One period of the test voltage prepared for display: its values in sample order, with their
// frequency, extremes, peak-to-peak value, sample step (seconds) and start on the time axis.
class DisplayedVoltageScopeV1 : public DataEntry
{
public:
    DisplayedVoltageScopeV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    double frequency() const { return value(DisplayedPropertyNames::Frequency); }
    void setFrequency(double value);
    double minimumValue() const { return value(DisplayedPropertyNames::MinimumValue); }
    void setMinimumValue(double value);
    double maximumValue() const { return value(DisplayedPropertyNames::MaximumValue); }
    void setMaximumValue(double value);
    // Read from its own property, not computed from the extremes: after setMinimumValue(-10) and
    // setMaximumValue(10) the caller still has to store 20 here.
    double peakPeakValue() const { return value(DisplayedPropertyNames::PeakPeakValue); }
    void setPeakPeakValue(double value);
    double resolution() const { return value(DisplayedPropertyNames::Resolution); }
    void setResolution(double value);
    int start() const { return value(DisplayedPropertyNames::Start); }
    void setStart(int value);
    // Returned by value, so changing the returned vector leaves the entry as it is;
    // setVoltageSamples() writes a changed list back.
    QVector<double> voltageSamples() const { return value(DisplayedPropertyNames::VoltageSamples); }
    void setVoltageSamples(const QVector<double> &value)
    {
        setValue(DisplayedPropertyNames::VoltageSamples, value);
    }
};

using DisplayedVoltageScopeV1Ptr = std::shared_ptr<DisplayedVoltageScopeV1>;
using DisplayedVoltageScopeV1ConstPtr = std::shared_ptr<const DisplayedVoltageScopeV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

// Has to stand at global scope with the full type name; a QVariant can then hold the entry.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedVoltageScopeV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedVoltageScopeV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedVoltageScopeV1ConstPtr)
