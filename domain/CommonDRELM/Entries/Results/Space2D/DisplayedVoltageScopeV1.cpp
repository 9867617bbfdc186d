#include "CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DisplayedVoltageScopeV1>
    DisplayedVoltageScopeV1Registration;

} // namespace

DisplayedVoltageScopeV1::DisplayedVoltageScopeV1()
    : DataEntry(Guid(), {{DisplayedPropertyNames::Frequency, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::MinimumValue, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::MaximumValue, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::PeakPeakValue, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::Resolution, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::Start, 0.0, false, QIcon(), QString()},
                         {DisplayedPropertyNames::VoltageSamples,
                          QVariant::fromValue(QVector<double>()), false, QIcon(), QString()}})
{}

DisplayedVoltageScopeV1::DisplayedVoltageScopeV1(const DisplayedVoltageScopeV1 &other) = default;

DisplayedVoltageScopeV1 &
DisplayedVoltageScopeV1::operator=(const DisplayedVoltageScopeV1 &other) = default;

DisplayedVoltageScopeV1::~DisplayedVoltageScopeV1() = default;

QString DisplayedVoltageScopeV1::Category()
{
    return QStringLiteral("drelm_pd_displayed_voltage_scope");
}

QString DisplayedVoltageScopeV1::Version()
{
    return QStringLiteral("v1");
}

QString DisplayedVoltageScopeV1::Guid()
{
    return QStringLiteral("{6F9EF034-32EE-11E6-82DF-5003ED155E66}");
}

double DisplayedVoltageScopeV1::frequency() const
{
    return value(DisplayedPropertyNames::Frequency);
}

void DisplayedVoltageScopeV1::setFrequency(const double value)
{
    setValue(DisplayedPropertyNames::Frequency, value);
}

double DisplayedVoltageScopeV1::minimumValue() const
{
    return value(DisplayedPropertyNames::MinimumValue);
}

void DisplayedVoltageScopeV1::setMinimumValue(const double value)
{
    setValue(DisplayedPropertyNames::MinimumValue, value);
}

double DisplayedVoltageScopeV1::maximumValue() const
{
    return value(DisplayedPropertyNames::MaximumValue);
}

void DisplayedVoltageScopeV1::setMaximumValue(const double value)
{
    setValue(DisplayedPropertyNames::MaximumValue, value);
}

double DisplayedVoltageScopeV1::peakPeakValue() const
{
    return value(DisplayedPropertyNames::PeakPeakValue);
}

void DisplayedVoltageScopeV1::setPeakPeakValue(const double value)
{
    setValue(DisplayedPropertyNames::PeakPeakValue, value);
}

double DisplayedVoltageScopeV1::resolution() const
{
    return value(DisplayedPropertyNames::Resolution);
}

void DisplayedVoltageScopeV1::setResolution(const double value)
{
    setValue(DisplayedPropertyNames::Resolution, value);
}

int DisplayedVoltageScopeV1::start() const
{
    return value(DisplayedPropertyNames::Start);
}

void DisplayedVoltageScopeV1::setStart(const int value)
{
    setValue(DisplayedPropertyNames::Start, value);
}

QVector<double> DisplayedVoltageScopeV1::voltageSamples() const
{
    return value(DisplayedPropertyNames::VoltageSamples);
}

void DisplayedVoltageScopeV1::setVoltageSamples(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::VoltageSamples, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
