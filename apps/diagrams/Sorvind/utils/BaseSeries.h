#pragma once

#include <Shared/Diagrams/Interfaces/SeriesInterface.h>

#include <QDeadlineTimer>
#include <QMap>
#include <QVariant>

namespace utils {

// The base of every series kind: keeps the attributes that the kind accepted.
class BaseSeries : public Shared::Diagrams::Interfaces::SeriesInterface
{
public:
    BaseSeries();
    ~BaseSeries() override;

    // The last accepted value; an invalid QVariant for a key never accepted.
    QVariant getSeriesAttribute(int key) override;
    // Stores the value only when the kind applied it.
    bool setSeriesAttribute(int key, const QVariant &value) override;

    // Applies the value to the plot item; false when the kind refuses it.
    virtual bool applySeriesAttribute(int key, const QVariant &value) = 0;
    // Brings the drawn data up to date before the plot is painted once (printing), computed anew
    // for the plot's scales with recompute; false when the deadline passed first. Kinds that
    // load in the calling thread are always up to date.
    virtual bool settleSeriesData(const QDeadlineTimer &, bool) { return true; }

private:
    QMap<int, QVariant> m_attributes;
};

} // namespace utils
