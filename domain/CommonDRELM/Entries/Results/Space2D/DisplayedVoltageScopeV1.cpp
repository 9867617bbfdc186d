#include "CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DisplayedVoltageScopeV1>
    DisplayedVoltageScopeV1Registration;

} // namespace

DisplayedVoltageScopeV1::DisplayedVoltageScopeV1()
    : DataEntry(Guid(), {{QStringLiteral("Frequency"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("MinimumValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("MaximumValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("PeakPeakValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Resolution"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Start"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("VoltageSamples"), QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Results::Space2D
