#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace CommonDRELM::Widgets::EntryWidgets {

// The card, fields and search fields of the procedure entry; registered for its type.
class TRASTOR_EXPORT ProcedureEntryWidgets
{
public:
    using ReaderPtr = DataEntry::ReaderPtr;

    // The default card titled with the name and the type's key, as they are now.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The type as a choice of the two kinds, the steps as a list in the unit of the type, any
    // other property as text.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The type searched as one of the two kinds; the defaults for the rest.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
};

} // namespace CommonDRELM::Widgets::EntryWidgets
