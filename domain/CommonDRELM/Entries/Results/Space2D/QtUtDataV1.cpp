/*
 * Declares the four properties of the charge-over-time entry in its constructor and gives the
 * entry its category, version and GUID; apart from the one for the sample rate, the property
 * accessors are inline in the class.
 */
#include "CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<QtUtDataV1>
    QtUtDataV1Registration;

} // namespace

QtUtDataV1::QtUtDataV1()
    : DataEntry(Guid(), QtUtPropertyNames::Voltage, QtUtPropertyNames::Qiec,
                QtUtPropertyNames::Timestamp, QtUtPropertyNames::SampleRate)
{}

QString QtUtDataV1::Category()
{
    return QStringLiteral("drelm_qt_ut_data");
}

QString QtUtDataV1::Version()
{
    return QStringLiteral("v1");
}

QString QtUtDataV1::Guid()
{
    return QStringLiteral("{4292FDE7-6C00-1014-8FD0-3A1E7F47A826}");
}

// An interval despite the name, so a larger value means fewer points: 500 gives two a second.
void QtUtDataV1::setSampleRate(const uint value)
{
    setValue(QtUtPropertyNames::SampleRate, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
