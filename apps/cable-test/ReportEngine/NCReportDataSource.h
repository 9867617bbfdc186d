#pragma once

#include "ReportEngineExport.h"

#include <QObject>
#include <QVariant>

// The error state of a data source: a message and a code, empty while there is none.
class REPORTENGINE_EXPORT NCReportError
{
public:
    void setError(const QString &message, int code = -1);
    void clear();
    bool hasError() const { return !m_message.isEmpty(); }
    QString errorMsg() const { return m_message; }
    int errorCode() const { return m_code; }

private:
    QString m_message;
    int m_code = 0;
};

// A row source of a detail zone. The report opens it, prints the detail for the current row,
// steps with next() until it returns false and closes it; fields and renderers read the
// current row.
class REPORTENGINE_EXPORT NCReportDataSource : public QObject
{
    Q_OBJECT

public:
    enum DataSourceType { Text = 1, ItemModel = 4, Custom = 5 };
    enum LocationType { Static = 0 };

    explicit NCReportDataSource(QObject *parent = nullptr);
    ~NCReportDataSource() override;

    QString id() const { return m_id; }
    void setID(const QString &id) { m_id = id; }
    int dataSourceType() const { return m_type; }
    void setDataSourceType(int type) { m_type = type; }
    int locationType() const { return m_location; }
    void setLocationType(int location) { m_location = location; }
    bool isOpened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }
    NCReportError *error() { return &m_error; }
    const NCReportError *error() const { return &m_error; }

    // The record the source stands on.
    int currentRow() const { return recno; }

    virtual int rowCount() const = 0;
    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool first() = 0;
    virtual bool last() = 0;
    virtual bool next() = 0;
    virtual bool previous() = 0;
    virtual bool hasNext() = 0;
    virtual bool seek(int index) = 0;
    virtual int size() const = 0;
    virtual QVariant value(int column, bool *ok = nullptr, int role = -1) const = 0;
    virtual QVariant value(const QString &column, bool *ok = nullptr, int role = -1) const = 0;
    virtual bool isValid() const = 0;
    virtual int columnIndexByName(const QString &column) const;

protected:
    int recno = 0;
    bool flagBegin = false;
    bool flagEnd = false;

private:
    QString m_id;
    int m_type = Custom;
    int m_location = Static;
    bool m_opened = false;
    NCReportError m_error;
};
