/*
 * Stores one entry with five callables and answers each request by a single call to the matching
 * callable, handing it the stored entry along with the caller's arguments. Results come back
 * unchanged, and nothing is cached, so repeated calls run the callable again.
 */
#include "CommonDRELM/DataEntryRegister.h"

namespace CommonDRELM {

// Takes copies of the entry pointer and the functions without checking them. An empty function
// therefore goes unnoticed until the call that needs it, while the others keep working: without a
// query widget function, formatProperty still runs.
DataEntryRegister::DataEntryRegister(const DataEntryConstPtr &entry,
                                     const EntryDisplayWidgetFunction &entryDisplayWidget,
                                     const PropertyDisplayWidgetFunction &propertyDisplayWidget,
                                     const QueryWidgetFunction &queryWidget,
                                     const QueryFunction &query, const FormatFunction &format)
    : m_entry(entry)
    , m_entryDisplayWidget(entryDisplayWidget)
    , m_propertyDisplayWidget(propertyDisplayWidget)
    , m_queryWidget(queryWidget)
    , m_query(query)
    , m_format(format)
{}

DataEntryDisplayWidget *DataEntryRegister::createEntryDisplayWidget(const ReaderPtr &reader,
                                                                    const QString &text,
                                                                    QWidget *parent) const
{
    // The entry goes in second, after the reader; the format and query functions take it first.
    return m_entryDisplayWidget(reader, m_entry, text, parent);
}

DataEntryPropertyDisplayWidget *
DataEntryRegister::createPropertyDisplayWidget(const ReaderPtr &reader, const QString &text,
                                               const QString &propertyName, const bool &flag,
                                               QWidget *parent) const
{
    return m_propertyDisplayWidget(reader, m_entry, text, propertyName, flag, parent);
}

DataEntryPropertyQueryWidget *DataEntryRegister::createQueryWidget(const ReaderPtr &reader,
                                                                   const QString &first,
                                                                   const QString &second,
                                                                   const QStringList &path,
                                                                   QWidget *parent) const
{
    // Both strings have the same type, so swapping them here would still compile.
    return m_queryWidget(reader, m_entry, first, second, path, parent);
}

QString DataEntryRegister::formatProperty(const QString &propertyName) const
{
    return m_format(m_entry, propertyName);
}

bool DataEntryRegister::queryProperty(const QString &propertyName, const QVariant &query) const
{
    // The name is not checked against the entry's properties; an unknown one reaches the function
    // as it is.
    return m_query(m_entry, propertyName, query);
}

} // namespace CommonDRELM
