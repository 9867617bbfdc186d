/*
 * Defines the lookup tables that lead from time-data categories, measure modes and value types to
 * the matching reader, template or conversion, and the lists of catalogue types. They are built
 * from top to bottom during static initialisation, so the suffixes and the template path they use
 * must stay above them. Static initialisers in other source files must not rely on them.
 */
#include "Analysis/TestDataTables.h"

#include "Analysis/utils/EntryTypeAccess.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Shared/Localization/DistinctLocalesCache.h>

namespace Analysis {
namespace {

using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;

const QString cTimeDataDetailedSuffix = QStringLiteral("_detailed");
const QString cTimeDataOverviewSuffix = QStringLiteral("_overview");
const QString cSingleSideAnalysisTemplate =
    QStringLiteral(":/Pellwick/Layouts/Templates/SingleSideAnalysis.layout.template");

// T is the entry type the element is parsed as, so a reader fits only elements of its own
// category; a null element gives an empty text.
template<typename T>
QString ReadTimeDataTestReference(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    if (!element)
        return QString();
    return Analysis::utils::ParseElementAs<T>(element).value(
        CommonDRELM::Entries::Test::TestPropertyNames::OverTime::TestRef);
}

// The first locale that accepts the text wins, so their order decides ambiguous input: "1,234" is
// 1234 with a comma for thousands and 1.234 with a decimal comma. Text that no locale accepts,
// such as "abc", gives an invalid value.
QVariant TextToDoubleInAnyLocale(const QVariant &value)
{
    static const Shared::Localization::DistinctLocalesCache locales;
    const QString text = value.toString();
    for (const QLocale &locale : locales.distinctLocales()) {
        bool ok = false;
        const double number = locale.toDouble(text, &ok);
        if (ok)
            return number;
    }
    return QVariant();
}

} // namespace

const QStringList TimeDataCategories{VlfVoltageOverTimeV1::Category() + cTimeDataDetailedSuffix,
                                     VlfVoltageOverTimeV1::Category() + cTimeDataOverviewSuffix,
                                     LeakageCurrentOverTimeV1::Category() + cTimeDataDetailedSuffix,
                                     LeakageCurrentOverTimeV1::Category() +
                                         cTimeDataOverviewSuffix};

// The keys repeat TimeDataCategories, so a category added there needs a reader here. Detailed and
// overview data of one kind share a reader, as both are parsed as the same entry type.
const QHash<QString, TimeDataTestReferenceReader> TimeDataTestReferenceReaders{
    {VlfVoltageOverTimeV1::Category() + cTimeDataDetailedSuffix,
     ReadTimeDataTestReference<VlfVoltageOverTimeV1>},
    {VlfVoltageOverTimeV1::Category() + cTimeDataOverviewSuffix,
     ReadTimeDataTestReference<VlfVoltageOverTimeV1>},
    {LeakageCurrentOverTimeV1::Category() + cTimeDataDetailedSuffix,
     ReadTimeDataTestReference<LeakageCurrentOverTimeV1>},
    {LeakageCurrentOverTimeV1::Category() + cTimeDataOverviewSuffix,
     ReadTimeDataTestReference<LeakageCurrentOverTimeV1>}};

const QStringList RequiredCatalogTypes{QStringLiteral("procedure"), QStringLiteral("location"),
                                       QStringLiteral("tester"), QStringLiteral("cable")};
const QStringList OptionalCatalogTypes{QStringLiteral("customer")};

const QMap<int, QString> AnalysisLayoutTemplates{
    {CommonDRELM::DAC::DacMeasurementMode, cSingleSideAnalysisTemplate},
    {CommonDRELM::DAC::VlfMeasurementMode,
     QStringLiteral(":/Pellwick/Layouts/Templates/VlfAnalysis.layout.template")},
    {CommonDRELM::DAC::TwoSideMeasurementMode, cSingleSideAnalysisTemplate}};

// The key has a direction: (String, Int) and (Int, String) are separate entries, and a pair such
// as (Int, Double) has none. As Bool, a text is false when it is empty, "0" or "false", and true
// otherwise.
const QMap<QPair<int, int>, OverwriteValueConverter> AnalysisOverwriteValueConverters{
    {{QVariant::String, QVariant::Int},
     [](const QVariant &value) { return QVariant(value.toInt()); }},
    {{QVariant::String, QVariant::Bool},
     [](const QVariant &value) { return QVariant(value.toBool()); }},
    {{QVariant::String, QVariant::Double}, TextToDoubleInAnyLocale},
    {{QVariant::Int, QVariant::String},
     [](const QVariant &value) { return QVariant(value.toString()); }},
    {{QVariant::Double, QVariant::String},
     [](const QVariant &value) { return QVariant(value.toString()); }},
    {{QVariant::Bool, QVariant::String},
     [](const QVariant &value) { return QVariant(value.toString()); }}};

} // namespace Analysis
