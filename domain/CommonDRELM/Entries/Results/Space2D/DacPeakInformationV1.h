#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One pulse in the samples of a shot: where it starts, peaks and ends, its amplitude, area and
// width, and a flag word.
class TRASTOR_EXPORT DacPeakInformationV1 : public DataEntry
{
public:
    // Single bits of the "Flags" word.
    enum Flags : uint { Marked = 1, Reserved = 2 };

    DacPeakInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // The indices and the width; a value that does not convert reads as 0.
    quint64 peak() const;
    quint64 start() const;
    quint64 end() const;
    quint64 width() const;
    // Its own value() and setValue() beside the reads and writes by key.
    using DataEntry::setValue;
    using DataEntry::value;
    // "PeakValue" and "AreaValue"; 0.0 when not a number.
    double value() const;
    double area() const;
    void setPeak(quint64 value);
    void setStart(quint64 value);
    void setEnd(quint64 value);
    void setWidth(quint64 value);
    void setValue(double value);
    void setArea(double value);

    // Whether the peak has an amplitude: 1 + value differs from 1 in the fuzzy comparison.
    bool validPeak() const;

    // Whether every bit of the flag is set; a word that cannot be read counts as 0.
    bool isFlagSet(const Flags &flag) const;
    bool setFlag(const Flags &flag, const bool &on);
    // Replaces the whole word.
    bool setFlags(const uint &flags);

private:
    quint64 index(const QString &name) const;
};

using DacPeakInformationV1Ptr = std::shared_ptr<DacPeakInformationV1>;
using DacPeakInformationV1ConstPtr = std::shared_ptr<const DacPeakInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1ConstPtr)
