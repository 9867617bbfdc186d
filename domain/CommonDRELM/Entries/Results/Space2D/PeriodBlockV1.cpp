/*
 * Holds a list of shared periods as one property and defines how that list is streamed. Writing
 * puts the number of non-null periods first, then each one's entry form. Reading goes through
 * ReadCountedRecords(), whose callback takes the GUID and the property count itself and leaves the
 * properties to DataEntryRawData, so it depends on the layout that DataEntry's stream operator
 * writes.
 */
#include "CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h"

#include <CommonDRELM/CountedRecordStream.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// The smallest entry form: an empty GUID string (4 bytes) and the property count (8 bytes).
constexpr qint64 PeriodBlockSmallestPeriodBytes = 12;

// Recordings store their blocks under a category of their own.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodBlockV1>
    PeriodBlockV1Registration(QStringLiteral("pd_replay_period_blocks"));

} // namespace

PeriodBlockV1::PeriodBlockV1() : DataEntry(Guid(), PeriodPropertyNames::Periods)
{}

QString PeriodBlockV1::Category()
{
    return QStringLiteral("drelm_pd_period_block");
}

QString PeriodBlockV1::Version()
{
    return QStringLiteral("v1");
}

QString PeriodBlockV1::Guid()
{
    return QStringLiteral("{823B00AA-6BF5-1014-90B8-2DDAE0E2FBA6}");
}

QDataStream &operator<<(QDataStream &stream, const QVector<PeriodV2Ptr> &periods)
{
    quint32 count = 0;
    // Counts just what the second loop writes: three pointers with one null among them give 2.
    // Using the vector's size would make the reader expect a third element.
    for (const PeriodV2Ptr &period : periods)
        count += period ? 1 : 0;
    stream << count;
    for (const PeriodV2Ptr &period : periods) {
        // The cast selects the stream operator of DataEntry, whose output begins with the GUID
        // checked on reading.
        if (period)
            stream << static_cast<const DataEntry &>(*period);
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, QVector<PeriodV2Ptr> &periods)
{
    return ReadCountedRecords(stream, periods, PeriodBlockSmallestPeriodBytes,
                              [](QDataStream &in, PeriodV2Ptr &period) {
                                  QString guid;
                                  qint64 count = 0;
                                  in >> guid >> count;
                                  // After a failed read guid and count mean nothing, so the
                                  // stream's error is kept and period stays null.
                                  if (in.status() != QDataStream::Ok)
                                      return;
                                  // Another type's properties cannot be taken for a period's.
                                  if (guid != PeriodV2::Guid()) {
                                      in.setStatus(QDataStream::ReadCorruptData);
                                      return;
                                  }
                                  // Each element read gets an object of its own, so a period
                                  // listed twice when written comes back as two separate ones.
                                  period = std::make_shared<PeriodV2>();
                                  DataEntryRawData::ReadRecords(in, count, period.get());
                              });
}

} // namespace CommonDRELM::Entries::Results::Space2D
