/*
 * Keeps a peak list as one compressed byte array under a single property. Writing passes the list
 * through CompressPeakImage(); reading undoes the compression with qUncompress() and hands the
 * plain bytes to PeaksFromImage(), which checks their length and copies them into the list.
 */
#include "CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>

#include <QByteArray>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdPeakInformationV1>
    PdPeakInformationV1Registration;

} // namespace

PdPeakInformationV1::PdPeakInformationV1()
    : DataEntry(Guid(), PeriodPropertyNames::PeakInformation::Peaks)
{}

QString PdPeakInformationV1::Category()
{
    return QStringLiteral("drelm_pd_peak_information");
}

QString PdPeakInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString PdPeakInformationV1::Guid()
{
    return QStringLiteral("{2BA8DAFB-6BF7-1014-BBD1-698F14A04EF6}");
}

bool PdPeakInformationV1::getPeakData(QVector<PeakData> &peaks)
{
    const QByteArray stored = value(PeriodPropertyNames::PeakInformation::Peaks);
    // An empty property stands for no peaks: it bypasses qUncompress(), which would warn about the
    // missing length header, and gives an empty list and true.
    return PeaksFromImage(stored.isEmpty() ? QByteArray() : qUncompress(stored), peaks);
}

bool PdPeakInformationV1::setPeakData(const QVector<PeakData> &peaks)
{
    return setVariant(PeriodPropertyNames::PeakInformation::Peaks, CompressPeakImage(peaks));
}

} // namespace CommonDRELM::Entries::Results::Space2D
