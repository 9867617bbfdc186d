/*
 * Keeps an error message and its code in step, and gives row sources a default column lookup.
 */
#include "NCReportDataSource.h"

void NCReportError::setError(const QString &message, int code)
{
    m_message = message;
    m_code = code;
}

void NCReportError::clear()
{
    m_message.clear();
    m_code = 0;
}

NCReportDataSource::NCReportDataSource(QObject *parent) : QObject(parent)
{}

NCReportDataSource::~NCReportDataSource() = default;

// Answers -1, no such column, unless overridden.
int NCReportDataSource::columnIndexByName(const QString &) const
{
    return -1;
}
