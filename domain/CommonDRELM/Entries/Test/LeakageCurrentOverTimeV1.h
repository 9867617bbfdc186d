/*
 * Declares the leakage current series of one core, adding typed access to the samples to what
 * CoreSamplesOverTime provides.
 */
#pragma once

#include <CommonDRELM/Entries/Test/CoreSamplesOverTime.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The leakage current of one core over a test, as time and value pairs.
class TRASTOR_EXPORT LeakageCurrentOverTimeV1 : public CoreSamplesOverTime
{
public:
    LeakageCurrentOverTimeV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Returns the samples by value, so changing the result leaves the entry as it was.
    QVector<double> samples() const
    {
        return value(TestPropertyNames::OverTime::LeakageCurrentOverTimeSamples);
    }
    // Replaces the whole series; to append, read the samples, extend them and set them again.
    void setSamples(const QVector<double> &value)
    {
        setValue(TestPropertyNames::OverTime::LeakageCurrentOverTimeSamples, value);
    }
};

using LeakageCurrentOverTimeV1Ptr = std::shared_ptr<LeakageCurrentOverTimeV1>;
using LeakageCurrentOverTimeV1ConstPtr = std::shared_ptr<const LeakageCurrentOverTimeV1>;

} // namespace CommonDRELM::Entries::Test

// Needed for a QVariant to carry these types; placed at global scope because the macro specializes
// a Qt template.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1ConstPtr)
