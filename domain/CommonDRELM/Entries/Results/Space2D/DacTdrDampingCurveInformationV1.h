#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

class DacPeakInformationV1;

// The exponential decay of the pulses between two peaks of a shot: alpha per sample (positive
// means decay), the amplitude ratio of the later to the earlier peak and both peak indices.
class TRASTOR_EXPORT DacTdrDampingCurveInformationV1 : public DataEntry
{
public:
    DacTdrDampingCurveInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // "DampingFactorAlpha"; 0.0 when not a number.
    double dampingFactorAlpha() const;
    void setDampingFactorAlpha(double value);
    // |later| / |earlier|; 0.0 when not a number.
    double ratio() const;
    void setRatio(double value);
    // The peak indices of the two pulses; 0 when not a number.
    quint64 startIndex() const;
    quint64 endIndex() const;
    // Takes the two pulses' peak indices as they hold them.
    void setPeakIndices(const DacPeakInformationV1 &first, const DacPeakInformationV1 &second);
    // value × e^(−alpha × index).
    double calculateDampedValue(const double &value, const quint64 &index) const;
    // The value that decays to the given one after index samples.
    double calculateInverseOriginalValue(const double &value, const quint64 &index) const;
    // count points from amplitude on; empty, with a warning, when alpha is not a number.
    QVector<double> calculateDampingCurve(const double &amplitude, const quint64 &count) const;
};

using DacTdrDampingCurveInformationV1Ptr = std::shared_ptr<DacTdrDampingCurveInformationV1>;
using DacTdrDampingCurveInformationV1ConstPtr =
    std::shared_ptr<const DacTdrDampingCurveInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1ConstPtr)
