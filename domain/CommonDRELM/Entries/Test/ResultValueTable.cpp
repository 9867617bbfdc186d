#include "CommonDRELM/Entries/Test/ResultValueTable.h"

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QObject>

#include <map>
#include <utility>

namespace CommonDRELM::Entries::Test {
namespace {

using ResultValueConverterKey =
    std::pair<std::weak_ptr<const Shared::GuiContexts::ReaderInterface>, QString>;

// Contexts compare by their owner, so a new context at the address of a gone one is another
// key.
struct ResultValueConverterKeyLess
{
    bool operator()(const ResultValueConverterKey &left, const ResultValueConverterKey &right) const
    {
        if (left.first.owner_before(right.first))
            return true;
        if (right.first.owner_before(left.first))
            return false;
        return left.second < right.second;
    }
};

// A context that lived and is gone; the null context never goes.
bool ResultValueContextGone(
    const std::weak_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    const std::weak_ptr<const Shared::GuiContexts::ReaderInterface> none;
    return context.expired() && (context.owner_before(none) || none.owner_before(context));
}

QLocale ResultValueCurrentLanguage()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property("current_language").value<QLocale>() : QLocale();
}

const QPair<QString, QVariant> ResultValueRepresentation{QStringLiteral("bestFit"), QVariant()};

// The unit specifications that the tables' converters load from their context, one per context
// and converter name: a converter loads its specification from its file when it is made. The
// cache holds no context, so a context goes when its users let go of it.
class ResultValueConverterCache
{
public:
    using Specification = Utilities::Conversion::NamedConverter::Specification;

    QString format(const ResultValueTable::ReaderPtr &context, const QString &converterName,
                   const double &value)
    {
        const ResultValueConverterKey key{context, converterName};
        std::shared_ptr<const Specification> specification;
        {
            QMutexLocker locker(&m_mutex);
            const auto found = m_specifications.find(key);
            if (found != m_specifications.end())
                specification = found->second;
        }
        if (!specification) {
            const Utilities::Conversion::NamedConverter converter(
                context, converterName, ResultValueCurrentLanguage, ResultValueRepresentation,
                std::function<void()>());
            // A specification not loaded yet may be there at the next call.
            if (converter.isDefault())
                return converter.convertValue(value);
            specification = std::make_shared<const Specification>(converter.getSpecification());
            QMutexLocker locker(&m_mutex);
            for (auto it = m_specifications.begin(); it != m_specifications.end();)
                it = ResultValueContextGone(it->first.first) ? m_specifications.erase(it)
                                                             : std::next(it);
            m_specifications.emplace(key, specification);
        }
        // What the converter's convertValue does with its specification and no options.
        return Utilities::Conversion::NamedConverter::ConvertValueWithSpecificationAndOptions(
            value, *specification, ResultValueRepresentation, ResultValueCurrentLanguage(), {});
    }

private:
    QMutex m_mutex;
    std::map<ResultValueConverterKey, std::shared_ptr<const Specification>,
             ResultValueConverterKeyLess>
        m_specifications;
};

ResultValueConverterCache &ResultValueConverters()
{
    static ResultValueConverterCache cache;
    return cache;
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
        {QStringLiteral("Capacitance"),
         ResultValueRow(
             "DrelmCapacitanceConversion", [] { return QObject::tr("Capacitance:"); }, 1.0)},
        {QStringLiteral("DampingFactor"),
         ResultValueRow(
             "PercentageValueConversion", [] { return QObject::tr("Damping Factor:"); }, 100.0)},
        {QStringLiteral("Frequency"),
         ResultValueRow(
             "DrelmMeasurementFrequencyConversion", [] { return QObject::tr("Frequency:"); }, 1.0)},
        {QStringLiteral("QMax"),
         ResultValueRow(
             "DrelmQiecConversion", [] { return QObject::tr("Charge:"); }, 1.0)},
        {QStringLiteral("QNoiseLevel"),
         ResultValueRow(
             "DrelmQiecConversion", [] { return QObject::tr("Noise Level:"); }, 1.0)},
        {QStringLiteral("TanDeltaCable"),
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
        rows.insert(QStringLiteral("TargetVoltage"),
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
    return ResultValueConverters().format(context, found->converterName,
                                          value * found->displayFactor);
}

} // namespace CommonDRELM::Entries::Test
