/*
 * Applies an offset and then a scale, and undoes both in reverse order. With scale 2 and offset 3,
 * 4 becomes 14, and 14 / 2 - 3 gives 4 again.
 */
#include "ScaleTransform.h"

#include <QtGlobal>

namespace Shared {

namespace {

bool ScaleTransformIsFuzzyZero(double value)
{
    // qFuzzyCompare does not work against zero, so both sides are shifted by 1; values up to about
    // 1e-12 count as zero.
    return qFuzzyCompare(1.0, 1.0 + value);
}

} // namespace

ScaleTransform::ScaleTransform(const double &scale, const double &offset)
    : m_scale(1.0), m_offset(offset)
{
    setScale(scale);
}

ScaleTransform::~ScaleTransform() = default;

void ScaleTransform::setScale(const double &scale)
{
    m_scale = ScaleTransformIsFuzzyZero(scale) ? 1.0 : scale;
}

void ScaleTransform::setOffset(const double &offset)
{
    m_offset = offset;
}

double ScaleTransform::transform(double value) const
{
    return (value + m_offset) * m_scale;
}

double ScaleTransform::invTransform(double value) const
{
    if (ScaleTransformIsFuzzyZero(value))
        return 0.0;
    return value / m_scale - m_offset;
}

ScaleTransform *ScaleTransform::copy() const
{
    return new ScaleTransform(m_scale, m_offset);
}

} // namespace Shared
