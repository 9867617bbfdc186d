#include "CommonDRELM/Entries/Test/MetaInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QObject>
#include <QPair>

namespace CommonDRELM::Entries::Test {
namespace {

namespace MetaNames = TestPropertyNames::MetaInformation;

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

MetaInformationDateRange MetaInformationQueryRange(const QVariant &query)
{
    if (query.canConvert<MetaInformationDateRange>())
        return query.value<MetaInformationDateRange>();
    return MetaInformationDateRange();
}

} // namespace

MetaInformationV1::MetaInformationV1()
    : DataEntry(Guid(),
                {{MetaNames::Create, QDateTime::currentDateTimeUtc(), true, QIcon(), QString()},
                 {MetaNames::Start, QDateTime(), true, QIcon(), QString()},
                 {MetaNames::End, QDateTime(), true, QIcon(), QString()},
                 {MetaNames::Status, 0, true, QIcon(), QString()},
                 {MetaNames::Comment, QString(), true, QIcon(), QString()},
                 {MetaNames::InfoText, QString(), false, QIcon(), QString()},
                 {MetaNames::Flags, 0, false, QIcon(), QString()}})
{
    customize(MetaNames::Create, QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/created.png")),
              [] { return QObject::tr("Measurement time"); });
    customize(MetaNames::Start, QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/start.png")),
              [] { return QObject::tr("Start time"); });
    customize(MetaNames::End, QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/end.png")),
              [] { return QObject::tr("End time"); });
    customize(MetaNames::Status, QIcon(), [] { return QObject::tr("Measurement status"); });
    customize(MetaNames::Comment, QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/comment.png")),
              [] { return QObject::tr("Comment"); });
    customize(MetaNames::InfoText, QIcon(), [] { return QObject::tr("Detailed information"); });
}

MetaInformationV1::MetaInformationV1(const MetaInformationV1 &other) = default;

MetaInformationV1 &MetaInformationV1::operator=(const MetaInformationV1 &other) = default;

MetaInformationV1::~MetaInformationV1() = default;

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
    const int flags = get(MetaNames::Flags).toInt();
    return (flags & flag) == flag;
}

bool MetaInformationV1::IsDateProperty(const QString &name)
{
    return name == MetaNames::Create || name == MetaNames::Start || name == MetaNames::End;
}

QString MetaInformationV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    if (!IsDateProperty(name))
        return DataEntry::FormatProperty(entry, name);
    const QDateTime local = entry->get(name).toDateTime().toLocalTime();
    const QLocale locale = MetaInformationDisplayLocale();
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
    const qint64 value = entry->get(name).toDateTime().toMSecsSinceEpoch();
    return range.first.toMSecsSinceEpoch() <= value && value <= range.second.toMSecsSinceEpoch();
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<MetaInformationV1>
    MetaInformationV1Registration;
} // namespace

QDateTime MetaInformationV1::created() const
{
    return value(MetaNames::Create);
}

void MetaInformationV1::setCreated(const QDateTime &value)
{
    setValue(MetaNames::Create, value);
}

QDateTime MetaInformationV1::start() const
{
    return value(MetaNames::Start);
}

void MetaInformationV1::setStart(const QDateTime &value)
{
    setValue(MetaNames::Start, value);
}

QDateTime MetaInformationV1::end() const
{
    return value(MetaNames::End);
}

void MetaInformationV1::setEnd(const QDateTime &value)
{
    setValue(MetaNames::End, value);
}

int MetaInformationV1::status() const
{
    return value(MetaNames::Status);
}

void MetaInformationV1::setStatus(int value)
{
    setValue(MetaNames::Status, value);
}

QString MetaInformationV1::comment() const
{
    return value(MetaNames::Comment);
}

void MetaInformationV1::setComment(const QString &value)
{
    setValue(MetaNames::Comment, value);
}

QString MetaInformationV1::infoText() const
{
    return value(MetaNames::InfoText);
}

void MetaInformationV1::setInfoText(const QString &value)
{
    setValue(MetaNames::InfoText, value);
}

int MetaInformationV1::flags() const
{
    return value(MetaNames::Flags);
}

void MetaInformationV1::setFlags(int value)
{
    setValue(MetaNames::Flags, value);
}

} // namespace CommonDRELM::Entries::Test
