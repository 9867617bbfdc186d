/*
 * Carries two sets of pulse vectors, shown and gated, from the code that prepares a period to the
 * code that draws it. Each accessor reads or writes one property of the DataEntry base, so the
 * vectors are set independently and nothing here compares their lengths. Whoever fills the entry
 * keeps each set of three aligned by index.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>
#include <CommonDRELM/Export.h>
#include <QVector>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// The pulses of one PD period prepared for display: parallel vectors of value, phase (degrees)
// and test voltage, once for the shown pulses and once for the gated ones, with the period's
// flags.
class TRASTOR_EXPORT DisplayedPeriodV1 : public DataEntry
{
public:
    DisplayedPeriodV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    uint flags() const { return value(DisplayedPropertyNames::Flags); }
    void setFlags(uint value);
    // Returned by value: changing the result leaves the entry as it was until it is passed to
    // setSignal().
    QVector<double> signal() const { return value(DisplayedPropertyNames::Signal); }
    // Phase and voltage need the same number of elements in the same order, since element i of all
    // three describes one pulse.
    void setSignal(const QVector<double> &value)
    {
        setValue(DisplayedPropertyNames::Signal, value);
    }
    QVector<double> phase() const { return value(DisplayedPropertyNames::Phase); }
    void setPhase(const QVector<double> &value) { setValue(DisplayedPropertyNames::Phase, value); }
    QVector<double> v() const { return value(DisplayedPropertyNames::V); }
    void setV(const QVector<double> &value) { setValue(DisplayedPropertyNames::V, value); }
    // The gated set is separate from the shown one and may differ from it in length; an index into
    // one means nothing in the other.
    QVector<double> gatedSignal() const { return value(DisplayedPropertyNames::GatedSignal); }
    void setGatedSignal(const QVector<double> &value)
    {
        setValue(DisplayedPropertyNames::GatedSignal, value);
    }
    QVector<double> gatedPhase() const { return value(DisplayedPropertyNames::GatedPhase); }
    void setGatedPhase(const QVector<double> &value)
    {
        setValue(DisplayedPropertyNames::GatedPhase, value);
    }
    QVector<double> gatedV() const { return value(DisplayedPropertyNames::GatedV); }
    void setGatedV(const QVector<double> &value)
    {
        setValue(DisplayedPropertyNames::GatedV, value);
    }
};

using DisplayedPeriodV1Ptr = std::shared_ptr<DisplayedPeriodV1>;
using DisplayedPeriodV1ConstPtr = std::shared_ptr<const DisplayedPeriodV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1ConstPtr)
