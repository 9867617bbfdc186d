/*
 * Keeps a test's dates, status, comment, info text and flags as named values of a DataEntry, and
 * gives the dates their own formatting and filtering. FormatProperty and QueryProperty both ask
 * IsDateProperty first and leave other properties to DataEntry. Dates are shown in local time with
 * the patterns of the application's current language, and are matched against a range of two
 * date-times.
 */
#include "CommonDRELM/Entries/Test/MetaInformationV1.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPair>

namespace CommonDRELM::Entries::Test {
namespace {

namespace MetaNames = TestPropertyNames::MetaInformation;

// Takes the locale from the application's "current_language" property on each call, so a language
// change shows at the next formatting. Without an application object, or with a property that is
// no locale, Qt's default locale is used.
QLocale MetaInformationDisplayLocale()
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return QLocale();
    const QVariant language = application->property("current_language");
    if (language.userType() == qMetaTypeId<QLocale>())
        return language.value<QLocale>();
    if (language.canConvert<QLocale>())
        return language.value<QLocale>();
    return QLocale();
}

using MetaInformationDateRange = QPair<QDateTime, QDateTime>;

// A query that is not a pair of date-times yields a pair of invalid ones.
MetaInformationDateRange MetaInformationQueryRange(const QVariant &query)
{
    if (query.canConvert<MetaInformationDateRange>())
        return query.value<MetaInformationDateRange>();
    return MetaInformationDateRange();
}

} // namespace

MetaInformationV1::MetaInformationV1()
    : DataEntry(Guid(), MetaNames::Create, MetaNames::Start, MetaNames::End, MetaNames::Status,
                MetaNames::Comment, MetaNames::InfoText, MetaNames::Flags)
{}

QString MetaInformationV1::Category()
{
    return QStringLiteral("drelm_dac_test_meta");
}

QString MetaInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString MetaInformationV1::Guid()
{
    return QStringLiteral("{05C23934-0529-4799-BD43-30E770707DA3}");
}

bool MetaInformationV1::testFlag(const Flags &flag) const
{
    const int flags = value(MetaNames::Flags);
    // Comparing with the flag, not with zero, requires all bits of a combined flag. With flags 5,
    // asking for 4 gives true, but asking for 3 gives false, since 5 & 3 is only 1.
    return (flags & flag) == flag;
}

// A new date property must be added here to get both the date format and the range query.
bool MetaInformationV1::IsDateProperty(const QString &name)
{
    return name == MetaNames::Create.name() || name == MetaNames::Start.name() ||
           name == MetaNames::End.name();
}

QString MetaInformationV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    if (!IsDateProperty(name))
        return DataEntry::FormatProperty(entry, name);
    // Converted first, because the patterns below print the date and time of whatever zone the
    // value is in.
    const QDateTime local = entry->get(name).toDateTime().toLocalTime();
    const QLocale locale = MetaInformationDisplayLocale();
    // An invalid date formats as two empty texts, which leaves only the blank between them.
    return local.toString(locale.dateFormat(QLocale::LongFormat)) + QLatin1Char(' ') +
           local.toString(locale.timeFormat(QLocale::ShortFormat));
}

bool MetaInformationV1::QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                                      const QVariant &query)
{
    if (!entry)
        return false;
    if (!IsDateProperty(name))
        return DataEntry::QueryProperty(entry, name, query);
    const MetaInformationDateRange range = MetaInformationQueryRange(query);
    // Milliseconds since the epoch denote the same instant in every time zone, so the range may be
    // given in another zone than the stored date.
    const qint64 value = entry->get(name).toDateTime().toMSecsSinceEpoch();
    // Both ends belong to the range: for 1000 to 2000, a value of 2000 matches and 2001 does not.
    return range.first.toMSecsSinceEpoch() <= value && value <= range.second.toMSecsSinceEpoch();
}

namespace {
// The widget functions first, then the type.
[[maybe_unused]] const DataEntryRegisterSelfRegistration<MetaInformationV1>
    MetaInformationV1WidgetsRegistration;
// Objects in one source file are constructed in the order of their definitions, so swapping these
// two would reverse the registration order.
[[maybe_unused]] const DataEntryTypeSelfRegistration<MetaInformationV1>
    MetaInformationV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
