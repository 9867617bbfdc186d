#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Test {

// A series of samples with the average, minimum and maximum of their y values; the x values
// stay with the samples.
class TRASTOR_EXPORT DacStatisticsContainerV1 : public DataEntry
{
public:
    DacStatisticsContainerV1();
    DacStatisticsContainerV1(const DacStatisticsContainerV1 &other);
    DacStatisticsContainerV1 &operator=(const DacStatisticsContainerV1 &other);
    ~DacStatisticsContainerV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // The average is the sum of the values each weighted by 1/n. Without samples the minimum is
    // the largest double and the maximum its negative.
    static DacStatisticsContainerV1 FromSamples(const QVector<QPointF> &samples);
    // Becomes FromSamples of the stored samples followed by the given ones, so a container fed
    // piece by piece equals the one made of the whole series at once.
    void addSamples(const QVector<QPointF> &samples);

    double average() const;
    double minimum() const;
    double maximum() const;
    QVector<QPointF> samples() const;

private:
    void setStatistics(const double &average, const double &minimum, const double &maximum);
};

using DacStatisticsContainerV1Ptr = std::shared_ptr<DacStatisticsContainerV1>;
using DacStatisticsContainerV1ConstPtr = std::shared_ptr<const DacStatisticsContainerV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacStatisticsContainerV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacStatisticsContainerV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacStatisticsContainerV1ConstPtr)
