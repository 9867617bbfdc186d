#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace CommonDRELM::Widgets::EntryWidgets {

// The card, fields and search fields of the cable entry; registered for the cable's type.
class TRASTOR_EXPORT CableEntryWidgets
{
public:
    using ReaderPtr = DataEntry::ReaderPtr;

    // The cable card: name, date of manufacture, length, voltages and velocity. The text is
    // not used.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The field of one cable property, by name; null for a name the entry does not have.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The search field of the property the path ends in, which the entry must own.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
};

} // namespace CommonDRELM::Widgets::EntryWidgets
