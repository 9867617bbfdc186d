#pragma once

#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Test {

// A fixed table of shown values in name order (QString order), built on first use and
// read-only afterwards.
class ResultValueTable
{
public:
    explicit ResultValueTable(QVector<ResultValueKey> rows);

    // The shown values of a DAC result.
    static const ResultValueTable &DacResultValues();
    // The quantities of the statistics of a test summary.
    static const ResultValueTable &DacStatistics();

    const QVector<ResultValueKey> &keys() const { return m_rows; }
    bool contains(const ResultValueKey &key) const;
    // The row of a name that comes from outside (a layout, a stored key); null for a name not in
    // the table.
    const ResultValueKey *find(const QString &name) const;
    // The names of the rows in table order.
    QStringList names() const;
    // The caption of the row of a name in the language of the call; the translated "n/a" for a
    // name not in the table.
    QString caption(const QString &name) const;
    // The display factor of the row of a name; 1.0 for a name not in the table.
    double displayFactor(const QString &name) const;

private:
    QVector<ResultValueKey> m_rows;
};

} // namespace CommonDRELM::Entries::Test
