#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QStringList>

class QWidget;

namespace CommonDRELM::Widgets::EntryWidgets {

// The card and fields of the TDR calibration entry; registered for its type.
class TRASTOR_EXPORT DacTdrCalibrationEntryWidgets
{
public:
    using ReaderPtr = DataEntry::ReaderPtr;

    // The default card titled "DacTdrCalibration"; no property is shown as a row.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The sample rate through its unit, no field for the calibration data, the rest as text.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The default text search.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
};

} // namespace CommonDRELM::Widgets::EntryWidgets
