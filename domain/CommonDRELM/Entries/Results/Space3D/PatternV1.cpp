/*
 * Registers the pattern entry and gives it its identity and property keys; the values themselves
 * live in the DataEntry base under those keys.
 */
#include "CommonDRELM/Entries/Results/Space3D/PatternV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternPropertyNames.h>
#include <QImage>

namespace CommonDRELM::Entries::Results::Space3D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PatternV1> PatternV1Registration;

} // namespace

// A property added to the entry needs its key in this list as well as its accessors in the class.
PatternV1::PatternV1()
    : DataEntry(Guid(), PatternPropertyNames::Image, PatternPropertyNames::Overflow,
                PatternPropertyNames::MaxScaleY, PatternPropertyNames::Bipolar,
                PatternPropertyNames::AxisScaling)
{}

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

// The result of setValue is not passed on, so a caller does not learn of a failed store.
void PatternV1::setMaxScaleY(const double value)
{
    setValue(PatternPropertyNames::MaxScaleY, value);
}

void PatternV1::setBipolar(const bool value)
{
    setValue(PatternPropertyNames::Bipolar, value);
}

} // namespace CommonDRELM::Entries::Results::Space3D
