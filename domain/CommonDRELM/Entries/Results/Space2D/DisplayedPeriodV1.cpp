#include "CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DisplayedPeriodV1>
    DisplayedPeriodV1Registration;

} // namespace

DisplayedPeriodV1::DisplayedPeriodV1()
    : DataEntry(Guid(), {{DisplayedPropertyNames::Flags, 0U, false, QIcon(), QString()},
                         {DisplayedPropertyNames::Signal, QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()},
                         {DisplayedPropertyNames::Phase, QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()},
                         {DisplayedPropertyNames::V, QVariant::fromValue(QVector<double>()), false,
                          QIcon(), QString()},
                         {DisplayedPropertyNames::GatedSignal,
                          QVariant::fromValue(QVector<double>()), false, QIcon(), QString()},
                         {DisplayedPropertyNames::GatedPhase,
                          QVariant::fromValue(QVector<double>()), false, QIcon(), QString()},
                         {DisplayedPropertyNames::GatedV, QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()}})
{}

DisplayedPeriodV1::DisplayedPeriodV1(const DisplayedPeriodV1 &other) = default;

DisplayedPeriodV1 &DisplayedPeriodV1::operator=(const DisplayedPeriodV1 &other) = default;

DisplayedPeriodV1::~DisplayedPeriodV1() = default;

QString DisplayedPeriodV1::Category()
{
    return QStringLiteral("drelm_pd_displayed_period");
}

QString DisplayedPeriodV1::Version()
{
    return QStringLiteral("v1");
}

QString DisplayedPeriodV1::Guid()
{
    return QStringLiteral("{ADC66009-6BFF-1014-A8DC-F6067F47A826}");
}

uint DisplayedPeriodV1::flags() const
{
    return value(DisplayedPropertyNames::Flags);
}

void DisplayedPeriodV1::setFlags(const uint value)
{
    setValue(DisplayedPropertyNames::Flags, value);
}

QVector<double> DisplayedPeriodV1::signal() const
{
    return value(DisplayedPropertyNames::Signal);
}

void DisplayedPeriodV1::setSignal(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::Signal, value);
}

QVector<double> DisplayedPeriodV1::phase() const
{
    return value(DisplayedPropertyNames::Phase);
}

void DisplayedPeriodV1::setPhase(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::Phase, value);
}

QVector<double> DisplayedPeriodV1::v() const
{
    return value(DisplayedPropertyNames::V);
}

void DisplayedPeriodV1::setV(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::V, value);
}

QVector<double> DisplayedPeriodV1::gatedSignal() const
{
    return value(DisplayedPropertyNames::GatedSignal);
}

void DisplayedPeriodV1::setGatedSignal(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::GatedSignal, value);
}

QVector<double> DisplayedPeriodV1::gatedPhase() const
{
    return value(DisplayedPropertyNames::GatedPhase);
}

void DisplayedPeriodV1::setGatedPhase(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::GatedPhase, value);
}

QVector<double> DisplayedPeriodV1::gatedV() const
{
    return value(DisplayedPropertyNames::GatedV);
}

void DisplayedPeriodV1::setGatedV(const QVector<double> &value)
{
    setValue(DisplayedPropertyNames::GatedV, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
