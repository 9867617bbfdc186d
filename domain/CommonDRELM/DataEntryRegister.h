/*
 * Lets callers create widgets for an entry, format its properties and match them against a query
 * without knowing the entry's concrete type. The constructor fixes the entry and the functions,
 * and the const methods combine them with what differs per call, such as reader, parent or
 * property name. No method replaces a stored part, so the calls need no particular order.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM {

// Declarations suffice, as the widgets are only passed by pointer; code that uses a returned
// widget, even as a QWidget, must include its header.
class DataEntryDisplayWidget;
class DataEntryPropertyDisplayWidget;
class DataEntryPropertyQueryWidget;

// The display, search and format functions of one entry type, bound to one entry. Each call
// passes the bound entry on; a function left empty throws std::bad_function_call.
class TRASTOR_EXPORT DataEntryRegister
{
public:
    using ReaderPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
    using EntryDisplayWidgetFunction = std::function<DataEntryDisplayWidget *(
        const ReaderPtr &, const DataEntryConstPtr &, const QString &, QWidget *)>;
    using PropertyDisplayWidgetFunction = std::function<DataEntryPropertyDisplayWidget *(
        const ReaderPtr &, const DataEntryConstPtr &, const QString &, const QString &,
        const bool &, QWidget *)>;
    using QueryWidgetFunction = std::function<DataEntryPropertyQueryWidget *(
        const ReaderPtr &, const DataEntryConstPtr &, const QString &, const QString &,
        const QStringList &, QWidget *)>;
    using QueryFunction =
        std::function<bool(const DataEntryConstPtr &, const QString &, const QVariant &)>;
    using FormatFunction = std::function<QString(const DataEntryConstPtr &, const QString &)>;

    // State captured by a function is copied with it, but anything captured by reference must
    // outlive this object and its copies.
    DataEntryRegister(const DataEntryConstPtr &entry,
                      const EntryDisplayWidgetFunction &entryDisplayWidget,
                      const PropertyDisplayWidgetFunction &propertyDisplayWidget,
                      const QueryWidgetFunction &queryWidget, const QueryFunction &query,
                      const FormatFunction &format);

    // The register keeps no pointer to the widget it returns and never deletes it; its lifetime
    // rests on the parent and the function that made it.
    DataEntryDisplayWidget *createEntryDisplayWidget(const ReaderPtr &reader, const QString &text,
                                                     QWidget *parent) const;
    // The flag travels by reference down to the function, which must copy its value if the widget
    // needs it later.
    DataEntryPropertyDisplayWidget *createPropertyDisplayWidget(const ReaderPtr &reader,
                                                                const QString &text,
                                                                const QString &propertyName,
                                                                const bool &flag,
                                                                QWidget *parent) const;
    DataEntryPropertyQueryWidget *createQueryWidget(const ReaderPtr &reader, const QString &first,
                                                    const QString &second, const QStringList &path,
                                                    QWidget *parent) const;
    QString formatProperty(const QString &propertyName) const;
    // Evaluates the bound entry only; testing another entry takes a register built with that one.
    bool queryProperty(const QString &propertyName, const QVariant &query) const;

private:
    // Shared by every call and not tested for null, so a null pointer would reach the functions.
    DataEntryConstPtr m_entry;
    EntryDisplayWidgetFunction m_entryDisplayWidget;
    PropertyDisplayWidgetFunction m_propertyDisplayWidget;
    QueryWidgetFunction m_queryWidget;
    QueryFunction m_query;
    FormatFunction m_format;
};

} // namespace CommonDRELM
