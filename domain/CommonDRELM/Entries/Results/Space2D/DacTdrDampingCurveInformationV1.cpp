/*
 * Evaluates the exponential decay between two pulses from the alpha stored in the entry. Damping a
 * value, undoing the damping and building a whole curve all use the same DampingCurveDecay()
 * factor, so they agree with each other at every index. The entry only stores alpha, ratio and
 * peak indices; nothing here derives one from another, so a caller that changes the peaks has to
 * set the rest itself.
 */
#include "CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>

#include <Shared/Logging/Log.h>

#include <cmath>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

namespace DampingCurveNames = DacPeakPropertyNames::DampingCurve;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacTdrDampingCurveInformationV1>
    DacTdrDampingCurveInformationV1Registration;

// e^(index × (−alpha)), the index taken as an unsigned number.
double DampingCurveDecay(const double &alpha, const quint64 &index)
{
    // With alpha 0.01 and index 100 the factor is e^-1, about 0.368; a negative alpha gives growth
    // instead.
    return std::exp(double(index) * (alpha * -1.0));
}

} // namespace

DacTdrDampingCurveInformationV1::DacTdrDampingCurveInformationV1()
    : DataEntry(Guid(), DampingCurveNames::DampingFactorAlpha, DampingCurveNames::Ratio,
                DampingCurveNames::StartIndex, DampingCurveNames::EndIndex)
{}

QString DacTdrDampingCurveInformationV1::Category()
{
    return QStringLiteral("drelm_dac_tdr_damping_curve_information");
}

QString DacTdrDampingCurveInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString DacTdrDampingCurveInformationV1::Guid()
{
    return QStringLiteral("{1BB0B58B-7468-1014-8392-AF3E202F8B07}");
}

double DacTdrDampingCurveInformationV1::dampingFactorAlpha() const
{
    return value(DampingCurveNames::DampingFactorAlpha);
}

void DacTdrDampingCurveInformationV1::setDampingFactorAlpha(const double value)
{
    setValue(DampingCurveNames::DampingFactorAlpha, value);
}

double DacTdrDampingCurveInformationV1::ratio() const
{
    return value(DampingCurveNames::Ratio);
}

void DacTdrDampingCurveInformationV1::setRatio(const double value)
{
    setValue(DampingCurveNames::Ratio, value);
}

quint64 DacTdrDampingCurveInformationV1::startIndex() const
{
    return value(DampingCurveNames::StartIndex);
}

quint64 DacTdrDampingCurveInformationV1::endIndex() const
{
    return value(DampingCurveNames::EndIndex);
}

void DacTdrDampingCurveInformationV1::setPeakIndices(const DacPeakInformationV1 &first,
                                                     const DacPeakInformationV1 &second)
{
    // Copies the raw variants instead of calling peak(), which would turn a value that does not
    // convert into 0 and lose what the pulse held.
    setVariant(DampingCurveNames::StartIndex, first.variant(DacPeakPropertyNames::Peak::PeakIndex));
    setVariant(DampingCurveNames::EndIndex, second.variant(DacPeakPropertyNames::Peak::PeakIndex));
}

double DacTdrDampingCurveInformationV1::calculateDampedValue(const double &value,
                                                             const quint64 &index) const
{
    // The index counts samples from the point where value applies, not from the start of the shot:
    // 8.0 with alpha 0.01 is about 2.94 at index 100.
    return value * DampingCurveDecay(dampingFactorAlpha(), index);
}

double DacTdrDampingCurveInformationV1::calculateInverseOriginalValue(const double &value,
                                                                      const quint64 &index) const
{
    // No decay has taken place at index 0, so the value goes back unchanged and alpha is not read.
    if (index == 0)
        return value;
    return value / DampingCurveDecay(dampingFactorAlpha(), index);
}

QVector<double> DacTdrDampingCurveInformationV1::calculateDampingCurve(const double &amplitude,
                                                                       const quint64 &count) const
{
    bool ok = false;
    // Reads the variant because dampingFactorAlpha() returns 0.0 for a missing number, which would
    // pass for a real alpha and produce a flat curve.
    const double alpha = variant(DampingCurveNames::DampingFactorAlpha).toDouble(&ok);
    if (!ok) {
        MODULE_LOG().warning() << "DacTdrDampingCurveInformationV1::calculateDampingCurve() unable "
                                  "to retrieve damping factor";
        return {};
    }
    QVector<double> curve;
    curve.reserve(int(count));
    // The first point is the amplitude itself, as the factor is 1 at index 0. Amplitude 10 with
    // alpha 0.1 and count 3 gives 10, about 9.05 and about 8.19; count 0 gives an empty curve
    // without a warning.
    for (quint64 index = 0; index < count; ++index)
        curve.append(DampingCurveDecay(alpha, index) * amplitude);
    return curve;
}

} // namespace CommonDRELM::Entries::Results::Space2D
