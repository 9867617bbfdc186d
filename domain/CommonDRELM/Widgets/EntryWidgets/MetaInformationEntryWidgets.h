#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace CommonDRELM::Widgets::EntryWidgets {

// The card, fields and search fields of the test meta information entry; registered for
// its type.
class TRASTOR_EXPORT MetaInformationEntryWidgets
{
public:
    using ReaderPtr = DataEntry::ReaderPtr;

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
};

} // namespace CommonDRELM::Widgets::EntryWidgets
