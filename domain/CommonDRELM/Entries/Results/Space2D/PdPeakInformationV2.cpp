/*
 * Keeps a peak list as a typed QVector<PeakData> property, without the compressed image of the
 * first version. Both versions return the same category, so the version string and the GUID tell
 * them apart.
 */
#include "CommonDRELM/Entries/Results/Space2D/PdPeakInformationV2.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdPeakInformationV2>
    PdPeakInformationV2Registration;

} // namespace

PdPeakInformationV2::PdPeakInformationV2()
    : DataEntry(Guid(), PeriodPropertyNames::PeakInformation::SecondVersion::Peaks)
{}

QString PdPeakInformationV2::Category()
{
    return QStringLiteral("drelm_pd_peak_information");
}

QString PdPeakInformationV2::Version()
{
    return QStringLiteral("v2");
}

QString PdPeakInformationV2::Guid()
{
    return QStringLiteral("{95E20D81-6C00-1014-ADDA-0E1E7F47A826}");
}

bool PdPeakInformationV2::getPeakData(QVector<PeakData> &peaks)
{
    // A value that does not convert gives no peaks.
    peaks = value(PeriodPropertyNames::PeakInformation::SecondVersion::Peaks);
    // True whatever was stored, unlike the first version, which returns false for an image with a
    // partial record.
    return true;
}

bool PdPeakInformationV2::setPeakData(const QVector<PeakData> &peaks)
{
    // The variant keeps the list's own type, which Qt knows because PeakData is declared as a meta
    // type.
    return setVariant(PeriodPropertyNames::PeakInformation::SecondVersion::Peaks,
                      QVariant::fromValue(peaks));
}

} // namespace CommonDRELM::Entries::Results::Space2D
