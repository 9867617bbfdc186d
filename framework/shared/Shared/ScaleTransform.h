#pragma once

#include <Shared/Export.h>

namespace Shared {

// (value + offset) * scale and its inverse. The scale is never (fuzzily) zero.
class QUENBY_EXPORT ScaleTransform
{
public:
    ScaleTransform(const double &scale, const double &offset);
    ScaleTransform(const ScaleTransform &other) = default;
    ScaleTransform &operator=(const ScaleTransform &other) = default;
    virtual ~ScaleTransform();

    // A fuzzily zero scale is stored as 1.0.
    void setScale(const double &scale);
    void setOffset(const double &offset);

    virtual double transform(double value) const;
    // 0.0 for a fuzzily zero value, whatever the offset.
    virtual double invTransform(double value) const;
    // A new transform with the same values; the caller owns it.
    virtual ScaleTransform *copy() const;

private:
    double m_scale;
    double m_offset;
};

} // namespace Shared
