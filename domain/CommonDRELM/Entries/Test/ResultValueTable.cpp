/*
 * Turns stored result values into shown text and keeps the sorted tables that say which values a
 * DAC result and the statistics show. A table looks up a row by its stored name, and the row then
 * supplies the caption, the factor and the converter. Language and units are taken at each call,
 * while the tables themselves are built once and shared.
 */
#include "CommonDRELM/Entries/Test/ResultValueTable.h"

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QLocale>
#include <QObject>

#include <algorithm>
#include <utility>

namespace CommonDRELM::Entries::Test {
namespace {

// Without an application, or with the property unset, the result is a default-constructed QLocale,
// since value() on an invalid QVariant yields one.
QLocale ResultValueCurrentLanguage()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property("current_language").value<QLocale>() : QLocale();
}

const QPair<QString, QVariant> ResultValueRepresentation{QStringLiteral("bestFit"), QVariant()};

} // namespace

QString ResultValueKey::caption() const
{
    return QObject::tr(m_caption.source, m_caption.comment);
}

// A converter of its own for every value: it loads the specification as its context holds it
// at that moment, so units loaded again are seen at once.
QString ResultValueKey::format(const ReaderPtr &context, const double value) const
{
    const Utilities::Conversion::NamedConverter converter(
        context, converterName(), ResultValueCurrentLanguage, ResultValueRepresentation,
        std::function<void()>());
    // The factor is applied before conversion: a stored damping factor of 0.05 reaches the
    // percentage converter as 5.0.
    return converter.convertValue(value * m_displayFactor);
}

ResultValueTable::ResultValueTable(QVector<ResultValueKey> rows) : m_rows(std::move(rows))
{
    // QString's order is by character code and case-sensitive, so "TanDeltaCable" comes before
    // "TargetVoltage" whatever order the caller lists the rows in.
    std::sort(m_rows.begin(), m_rows.end(),
              [](const ResultValueKey &a, const ResultValueKey &b) { return a.name() < b.name(); });
}

const ResultValueTable &ResultValueTable::DacResultValues()
{
    namespace Values = ResultValues;
    // A function-local static is initialised once even when several threads make the first call,
    // and the returned reference stays valid until program exit.
    static const ResultValueTable table({Values::Capacitance, Values::DampingFactor,
                                         Values::Frequency, Values::QMax, Values::QNoiseLevel,
                                         Values::TanDeltaCable, Values::TargetVoltage});
    return table;
}

const ResultValueTable &ResultValueTable::DacStatistics()
{
    namespace Values = ResultValues;
    // Differs from the result table in one row: Temperature takes the place of TargetVoltage.
    static const ResultValueTable table({Values::Capacitance, Values::DampingFactor,
                                         Values::Frequency, Values::QMax, Values::QNoiseLevel,
                                         Values::TanDeltaCable, Values::Temperature});
    return table;
}

bool ResultValueTable::contains(const ResultValueKey &key) const
{
    // Keys compare by stored name alone, so a key with another caption or factor still counts as
    // contained.
    return m_rows.contains(key);
}

const ResultValueKey *ResultValueTable::find(const QString &name) const
{
    const auto found =
        std::find_if(m_rows.cbegin(), m_rows.cend(),
                     [&name](const ResultValueKey &row) { return row.name() == name; });
    // The pointer refers into the table's own rows, so it must not outlive the table.
    return found == m_rows.cend() ? nullptr : &*found;
}

QStringList ResultValueTable::names() const
{
    QStringList names;
    for (const ResultValueKey &row : m_rows)
        names.append(row.name());
    return names;
}

QString ResultValueTable::caption(const QString &name) const
{
    const ResultValueKey *row = find(name);
    return row ? row->caption() : QObject::tr("n/a");
}

double ResultValueTable::displayFactor(const QString &name) const
{
    const ResultValueKey *row = find(name);
    return row ? row->displayFactor() : 1.0;
}

} // namespace CommonDRELM::Entries::Test
