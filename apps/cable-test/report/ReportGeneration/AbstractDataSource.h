#pragma once

#include <NCReportDataSource.h>

#include <QList>
#include <QString>
#include <QVariant>

class QwtPlot;

namespace ReportGeneration {

// A plot as a data-source value: a QVariant of the type registered as "QwtPlot*".
QVariant PlotValue(QwtPlot *plot);

// The rows of one report section. The owning section generator fills rows in its detail phase
// and empties them when it clears its data; each section derives a class that reads the
// columns of its row record (value by index and by name, columnIndexByName).
template<typename SourceData> class AbstractDataSource : public NCReportDataSource
{
public:
    AbstractDataSource(const QString &sectionId, QObject *parent)
        : NCReportDataSource(parent), sectionId(sectionId)
    {
        setDataSourceType(Custom);
        setLocationType(Static);
        recno = 0;
    }

    int rowCount() const override { return size(); }

    // Refuses to open without rows, with the error the report then shows.
    bool open() override
    {
        if (rows.isEmpty()) {
            error()->setError(NCReportDataSource::tr("No data in %1 datasource").arg(sectionId),
                              -1);
            return false;
        }
        recno = 0;
        setOpened(true);
        return true;
    }
    bool close() override
    {
        recno = 0;
        setOpened(false);
        return true;
    }
    bool first() override
    {
        recno = 0;
        return true;
    }
    bool last() override
    {
        recno = rowCount() - 1;
        return true;
    }
    bool next() override
    {
        ++recno;
        if (recno < rowCount()) {
            flagBegin = false;
            return true;
        }
        recno = rowCount() - 1;
        flagEnd = true;
        return false;
    }
    bool previous() override
    {
        --recno;
        if (recno < 0) {
            recno = 0;
            flagBegin = true;
        }
        return true;
    }
    bool hasNext() override { return recno < rowCount() - 1; }
    bool seek(int index) override
    {
        if (index < 0 || index >= rowCount())
            return false;
        recno = index;
        return true;
    }
    int size() const override { return rows.size(); }
    // Every record of the rows, the first included.
    bool isValid() const override { return recno >= 0 && recno < rowCount(); }

protected:
    // The current row, or an empty one when the record lies outside the rows.
    SourceData currentData() const { return isValid() ? rows.at(recno) : SourceData(); }

public:
    QString sectionId;
    QList<SourceData> rows;
};

} // namespace ReportGeneration
