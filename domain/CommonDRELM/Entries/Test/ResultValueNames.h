#pragma once

#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/EntryPropertyKey.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <cstring>
#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// One shown value of a DAC result or one quantity of the test summary's statistics: its stored
// name, the named converter that formats it, its caption and the factor applied to the stored
// value before it is formatted.
class TRASTOR_EXPORT ResultValueKey
{
public:
    using ReaderPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;

    constexpr ResultValueKey(const char *storedName, const char *converterName,
                             EntryCaption caption, double displayFactor = 1.0)
        : m_name(storedName)
        , m_converter(converterName)
        , m_caption(caption)
        , m_displayFactor(displayFactor)
    {}

    QString name() const { return QLatin1String(m_name); }
    QString converterName() const { return QLatin1String(m_converter); }
    constexpr double displayFactor() const { return m_displayFactor; }
    // The caption in the language of the call.
    QString caption() const;
    // The value times the factor as the converter writes it in the application's
    // "current_language"; the converter loads its unit specification as the context holds it
    // at the call.
    QString format(const ReaderPtr &context, double value) const;

    bool operator==(const ResultValueKey &other) const
    {
        return std::strcmp(m_name, other.m_name) == 0;
    }
    bool operator!=(const ResultValueKey &other) const { return !(*this == other); }

private:
    const char *m_name;
    const char *m_converter;
    EntryCaption m_caption;
    double m_displayFactor;
};

// The shown values and statistics quantities, each declared once under the stored name of the
// result's value (the shot's environment reading for the temperature); the tables of
// ResultValueTable say which entry shows which.
namespace ResultValues {

constexpr ResultValueKey Capacitance{TestPropertyNames::Result::Capacitance.rawName(),
                                     "DrelmCapacitanceConversion",
                                     QT_TRANSLATE_NOOP("QObject", "Capacitance:")};
constexpr ResultValueKey DampingFactor{TestPropertyNames::Result::DampingFactor.rawName(),
                                       "PercentageValueConversion",
                                       QT_TRANSLATE_NOOP("QObject", "Damping Factor:"), 100.0};
constexpr ResultValueKey Frequency{TestPropertyNames::Result::Frequency.rawName(),
                                   "DrelmMeasurementFrequencyConversion",
                                   QT_TRANSLATE_NOOP("QObject", "Frequency:")};
constexpr ResultValueKey QMax{TestPropertyNames::Result::QMax.rawName(), "DrelmQiecConversion",
                              QT_TRANSLATE_NOOP("QObject", "Charge:")};
constexpr ResultValueKey QNoiseLevel{TestPropertyNames::Result::QNoiseLevel.rawName(),
                                     "DrelmQiecConversion",
                                     QT_TRANSLATE_NOOP("QObject", "Noise Level:")};
constexpr ResultValueKey TanDeltaCable{TestPropertyNames::Result::TanDeltaCable.rawName(),
                                       "PercentageValueConversion",
                                       QT_TRANSLATE_NOOP("QObject", "Tan δ Cable approx.:"), 100.0};
constexpr ResultValueKey TargetVoltage{TestPropertyNames::Result::TargetVoltage.rawName(),
                                       "DrelmHighVoltageConversion",
                                       QT_TRANSLATE_NOOP("QObject", "Voltage:")};
// Of the statistics only: a result holds no temperature.
constexpr ResultValueKey Temperature{
    Results::Space1D::EnvironmentPropertyNames::Temperature.rawName(), "DrelmTemperatureConversion",
    QT_TRANSLATE_NOOP("QObject", "Temperature:")};

} // namespace ResultValues

} // namespace CommonDRELM::Entries::Test
