#include "CommonDRELM/Entries/Results/Space1D/SignalValueV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SignalValueV1>
    SignalValueV1Registration;

} // namespace

SignalValueV1::SignalValueV1()
    : ValueWithUnit(Guid(), ScalarResultPropertyNames::Value, ScalarResultPropertyNames::Unit)
{}

QString SignalValueV1::Category()
{
    return QStringLiteral("drelm_result_signalvalue");
}

QString SignalValueV1::Version()
{
    return QStringLiteral("v1");
}

QString SignalValueV1::Guid()
{
    return QStringLiteral("{4D26056C-6BF9-1014-8B56-CEDE7E47A826}");
}

} // namespace CommonDRELM::Entries::Results::Space1D
