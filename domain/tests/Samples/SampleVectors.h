/*
 * Converts between plain integers and sample vectors element by element, keeping length and order,
 * so an empty vector stays empty. Only the value member takes part; whatever else a sample holds
 * is lost on the way back.
 */
#pragma once

#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>

#include <QVector>

namespace TrastorTests {

using SampleVector = QVector<CommonDRELM::Entries::Results::Space2D::SampleData>;

// The samples of the given values, and back.
inline SampleVector Samples(const QVector<qint32> &values)
{
    SampleVector samples(values.size());
    for (int i = 0; i < values.size(); ++i)
        samples[i].value = values.at(i);
    return samples;
}

inline QVector<qint32> SampleValues(const SampleVector &samples)
{
    QVector<qint32> values(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        values[i] = samples.at(i).value;
    return values;
}

} // namespace TrastorTests
