#include "CommonDRELM/Entries/Test/ResultValueTable.h"

#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QLocale>
#include <QObject>

#include <utility>

namespace CommonDRELM::Entries::Test {
namespace {

namespace ResultValueNames = TestPropertyNames::Result;

QLocale ResultValueCurrentLanguage()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property("current_language").value<QLocale>() : QLocale();
}

const QPair<QString, QVariant> ResultValueRepresentation{QStringLiteral("bestFit"), QVariant()};

// A converter of its own for every value: it loads the specification as its context holds it
// at that moment, so units loaded again are seen at once.
QString ResultValueFormat(const ResultValueTable::ReaderPtr &context, const QString &converterName,
                          const double &value)
{
    const Utilities::Conversion::NamedConverter converter(
        context, converterName, ResultValueCurrentLanguage, ResultValueRepresentation,
        std::function<void()>());
    return converter.convertValue(value);
}

ResultValueInfo ResultValueRow(const char *converterName, std::function<QString()> caption,
                               double displayFactor)
{
    return {QString::fromLatin1(converterName), std::move(caption), displayFactor};
}

// The rows both tables share.
QMap<QString, ResultValueInfo> ResultValueCommonRows()
{
    return {
        {ResultValueNames::Capacitance.key(),
         ResultValueRow(
             "DrelmCapacitanceConversion", [] { return QObject::tr("Capacitance:"); }, 1.0)},
        {ResultValueNames::DampingFactor.key(),
         ResultValueRow(
             "PercentageValueConversion", [] { return QObject::tr("Damping Factor:"); }, 100.0)},
        {ResultValueNames::Frequency.key(),
         ResultValueRow(
             "DrelmMeasurementFrequencyConversion", [] { return QObject::tr("Frequency:"); }, 1.0)},
        {ResultValueNames::QMax.key(),
         ResultValueRow(
             "DrelmQiecConversion", [] { return QObject::tr("Charge:"); }, 1.0)},
        {ResultValueNames::QNoiseLevel.key(),
         ResultValueRow(
             "DrelmQiecConversion", [] { return QObject::tr("Noise Level:"); }, 1.0)},
        {ResultValueNames::TanDeltaCable.key(),
         ResultValueRow(
             "PercentageValueConversion", [] { return QObject::tr("Tan δ Cable approx.:"); },
             100.0)}};
}

} // namespace

ResultValueTable::ResultValueTable(const QMap<QString, ResultValueInfo> &rows) : m_rows(rows)
{}

const ResultValueTable &ResultValueTable::DacResultValues()
{
    static const ResultValueTable table = [] {
        QMap<QString, ResultValueInfo> rows = ResultValueCommonRows();
        rows.insert(ResultValueNames::TargetVoltage.key(),
                    ResultValueRow(
                        "DrelmHighVoltageConversion", [] { return QObject::tr("Voltage:"); }, 1.0));
        return ResultValueTable(rows);
    }();
    return table;
}

const ResultValueTable &ResultValueTable::DacStatistics()
{
    static const ResultValueTable table = [] {
        QMap<QString, ResultValueInfo> rows = ResultValueCommonRows();
        rows.insert(
            QStringLiteral("Temperature"),
            ResultValueRow(
                "DrelmTemperatureConversion", [] { return QObject::tr("Temperature:"); }, 1.0));
        return ResultValueTable(rows);
    }();
    return table;
}

QStringList ResultValueTable::names() const
{
    return m_rows.keys();
}

bool ResultValueTable::contains(const QString &name) const
{
    return m_rows.contains(name);
}

QString ResultValueTable::caption(const QString &name) const
{
    const auto found = m_rows.constFind(name);
    return found == m_rows.cend() ? QObject::tr("n/a") : found->caption();
}

double ResultValueTable::displayFactor(const QString &name) const
{
    return m_rows.value(name).displayFactor;
}

QString ResultValueTable::converterName(const QString &name) const
{
    return m_rows.value(name).converterName;
}

QString ResultValueTable::format(const ReaderPtr &context, const QString &name,
                                 const double &value) const
{
    const auto found = m_rows.constFind(name);
    if (found == m_rows.cend())
        return QObject::tr("n/a");
    return ResultValueFormat(context, found->converterName, value * found->displayFactor);
}

} // namespace CommonDRELM::Entries::Test
