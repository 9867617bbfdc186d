#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The bookkeeping of one test: creation, start and end time, status, comment, detailed
// information and flags. "Create", "Start" and "End" are shown and searched as dates.
class TRASTOR_EXPORT MetaInformationV1 : public DataEntry
{
public:
    enum Flags { ImportedMeasurement = 1, RecordedMeasurement = 2 };

    // "Create" is the current time in UTC.
    MetaInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Whether the property is one of the dates "Create", "Start" and "End".
    static bool IsDateProperty(const QString &name);
    // Whether every bit of the flag is set in "Flags"; a value that is no number has none.
    bool testFlag(const Flags &flag) const;

    // The default card titled "MetaInformation".
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The dates as date and time, everything else as its text.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The dates searched by date, everything else by text.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
    // A date property as local time in the long date and short time patterns of the
    // application's "current_language" (the default locale without one); other properties as
    // their text.
    static QString FormatProperty(const DataEntryConstPtr &entry, const QString &name);
    // A date property matches a QPair<QDateTime, QDateTime> (from, to) that holds it, both bounds
    // included; other properties the default text search.
    static bool QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                              const QVariant &query);

    // "Create".
    QDateTime created() const { return value(TestPropertyNames::MetaInformation::Create); }
    void setCreated(const QDateTime &value)
    {
        setValue(TestPropertyNames::MetaInformation::Create, value);
    }
    QDateTime start() const { return value(TestPropertyNames::MetaInformation::Start); }
    void setStart(const QDateTime &value)
    {
        setValue(TestPropertyNames::MetaInformation::Start, value);
    }
    QDateTime end() const { return value(TestPropertyNames::MetaInformation::End); }
    void setEnd(const QDateTime &value)
    {
        setValue(TestPropertyNames::MetaInformation::End, value);
    }
    int status() const { return value(TestPropertyNames::MetaInformation::Status); }
    void setStatus(int value) { setValue(TestPropertyNames::MetaInformation::Status, value); }
    QString comment() const { return value(TestPropertyNames::MetaInformation::Comment); }
    void setComment(const QString &value)
    {
        setValue(TestPropertyNames::MetaInformation::Comment, value);
    }
    QString infoText() const { return value(TestPropertyNames::MetaInformation::InfoText); }
    void setInfoText(const QString &value)
    {
        setValue(TestPropertyNames::MetaInformation::InfoText, value);
    }
    void setFlags(int value) { setValue(TestPropertyNames::MetaInformation::Flags, value); }
};

using MetaInformationV1Ptr = std::shared_ptr<MetaInformationV1>;
using MetaInformationV1ConstPtr = std::shared_ptr<const MetaInformationV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::MetaInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::MetaInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::MetaInformationV1ConstPtr)
