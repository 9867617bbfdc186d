/*
 * Stores attribute values by key, but only after the derived series has applied them.
 */
#include "BaseSeries.h"

namespace utils {

BaseSeries::BaseSeries() = default;

BaseSeries::~BaseSeries() = default;

QVariant BaseSeries::getSeriesAttribute(int key)
{
    return m_attributes.value(key);
}

bool BaseSeries::setSeriesAttribute(int key, const QVariant &value)
{
    // A refused value leaves the previously accepted one readable.
    if (!applySeriesAttribute(key, value))
        return false;
    m_attributes.insert(key, value);
    return true;
}

} // namespace utils
