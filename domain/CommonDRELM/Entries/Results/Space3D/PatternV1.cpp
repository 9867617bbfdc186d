#include "CommonDRELM/Entries/Results/Space3D/PatternV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternPropertyNames.h>
#include <QImage>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space3D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PatternV1> PatternV1Registration;

} // namespace

PatternV1::PatternV1()
    : DataEntry(Guid(), {{PatternPropertyNames::Image, QImage(), false, QIcon(), QString()},
                         {PatternPropertyNames::Overflow, QImage(), false, QIcon(), QString()},
                         {PatternPropertyNames::MaxScaleY, 0.0, false, QIcon(), QString()},
                         {PatternPropertyNames::Bipolar, false, false, QIcon(), QString()},
                         {PatternPropertyNames::AxisScaling, 0U, false, QIcon(), QString()}})
{}

PatternV1::PatternV1(const PatternV1 &other) = default;

PatternV1 &PatternV1::operator=(const PatternV1 &other) = default;

PatternV1::~PatternV1() = default;

QString PatternV1::Category()
{
    return QStringLiteral("drelm_pd_pattern");
}

QString PatternV1::Version()
{
    return QStringLiteral("v1");
}

QString PatternV1::Guid()
{
    return QStringLiteral("{23925467-6BF5-1014-88E2-817114A04EF6}");
}

QImage PatternV1::image() const
{
    return value(PatternPropertyNames::Image);
}

void PatternV1::setImage(const QImage &value)
{
    setValue(PatternPropertyNames::Image, value);
}

QImage PatternV1::overflow() const
{
    return value(PatternPropertyNames::Overflow);
}

void PatternV1::setOverflow(const QImage &value)
{
    setValue(PatternPropertyNames::Overflow, value);
}

double PatternV1::maxScaleY() const
{
    return value(PatternPropertyNames::MaxScaleY);
}

void PatternV1::setMaxScaleY(const double value)
{
    setValue(PatternPropertyNames::MaxScaleY, value);
}

bool PatternV1::bipolar() const
{
    return value(PatternPropertyNames::Bipolar);
}

void PatternV1::setBipolar(const bool value)
{
    setValue(PatternPropertyNames::Bipolar, value);
}

uint PatternV1::axisScaling() const
{
    return value(PatternPropertyNames::AxisScaling);
}

void PatternV1::setAxisScaling(const uint value)
{
    setValue(PatternPropertyNames::AxisScaling, value);
}

} // namespace CommonDRELM::Entries::Results::Space3D
