#include "CommonDRELM/Entries/Results/Space3D/PatternV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <QImage>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space3D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PatternV1> PatternV1Registration;

} // namespace

PatternV1::PatternV1()
    : DataEntry(Guid(), {{QStringLiteral("Image"), QImage(), false, QIcon(), QString()},
                         {QStringLiteral("Overflow"), QImage(), false, QIcon(), QString()},
                         {QStringLiteral("MaxScaleY"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Bipolar"), false, false, QIcon(), QString()},
                         {QStringLiteral("AxisScaling"), 0U, false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Results::Space3D
