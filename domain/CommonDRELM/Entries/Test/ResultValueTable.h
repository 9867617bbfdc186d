#pragma once

#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Test {

// A fixed table of shown values in name order (QString order). Built on first use and
// read-only afterwards. Formatting asks for the application's "current_language" at every call.
class ResultValueTable
{
public:
    using ReaderPtr = ResultValueKey::ReaderPtr;

    explicit ResultValueTable(QVector<ResultValueKey> rows);

    // The shown values of a DAC result.
    static const ResultValueTable &DacResultValues();
    // The quantities of the statistics of a test summary.
    static const ResultValueTable &DacStatistics();

    const QVector<ResultValueKey> &keys() const { return m_rows; }
    QStringList names() const;
    bool contains(const ResultValueKey &key) const;
    // The row of a name that comes from outside (a layout, a stored key); null for a name not in
    // the table.
    const ResultValueKey *find(const QString &name) const;
    // The caption in the language of the call; the translated "n/a" for a name not in the table.
    QString caption(const QString &name) const;
    // 1.0 for a name not in the table.
    double displayFactor(const QString &name) const;
    QString converterName(const QString &name) const;
    // The value as the row formats it; the translated "n/a" for a name not in the table.
    QString format(const ReaderPtr &context, const QString &name, const double &value) const;

private:
    QVector<ResultValueKey> m_rows;
};

} // namespace CommonDRELM::Entries::Test
