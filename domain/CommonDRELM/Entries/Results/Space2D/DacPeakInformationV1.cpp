/*
 * Keeps a pulse's indices, width, amplitude, area and flag word as named properties of the
 * DataEntry base, so the class has no fields of its own. Index and width reads go through index(),
 * which falls back to 0, while amplitude and area use the typed read of the base. A single flag is
 * changed by reading the stored word, altering it and writing the whole word back through
 * setFlags().
 */
#include "CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/FlagWord.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>

#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

namespace PeakInformationNames = DacPeakPropertyNames::Peak;

// Nothing refers to this object by name; it exists for what its constructor does during static
// initialisation.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacPeakInformationV1>
    DacPeakInformationV1Registration;

} // namespace

DacPeakInformationV1::DacPeakInformationV1()
    : DataEntry(Guid(), PeakInformationNames::PeakIndex, PeakInformationNames::StartIndex,
                PeakInformationNames::EndIndex, PeakInformationNames::AreaValue,
                PeakInformationNames::PeakValue, PeakInformationNames::PeakWidth,
                PeakInformationNames::Flags)
{}

QString DacPeakInformationV1::Category()
{
    return QStringLiteral("drelm_dac_peak_information");
}

QString DacPeakInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString DacPeakInformationV1::Guid()
{
    return QStringLiteral("{3796A26E-73CA-1014-BA48-FC19E44360EC}");
}

quint64 DacPeakInformationV1::index(const QString &name) const
{
    const QVariant value = get(name);
    if (value.userType() == QMetaType::ULongLong)
        return value.toULongLong();
    // Other stored types are converted: the text "12" gives 12, while an unset value or "abc"
    // gives 0. Callers cannot tell that 0 from a stored index of 0.
    bool ok = false;
    const quint64 converted = value.toULongLong(&ok);
    return ok ? converted : 0;
}

quint64 DacPeakInformationV1::peak() const
{
    return index(PeakInformationNames::PeakIndex.name());
}

quint64 DacPeakInformationV1::start() const
{
    return index(PeakInformationNames::StartIndex.name());
}

quint64 DacPeakInformationV1::end() const
{
    return index(PeakInformationNames::EndIndex.name());
}

quint64 DacPeakInformationV1::width() const
{
    return index(PeakInformationNames::PeakWidth.name());
}

double DacPeakInformationV1::value() const
{
    // Picks the keyed overload that the header brings in with its using declaration; without that,
    // this value() would hide it.
    return value(PeakInformationNames::PeakValue);
}

double DacPeakInformationV1::area() const
{
    return value(PeakInformationNames::AreaValue);
}

void DacPeakInformationV1::setPeak(const quint64 value)
{
    setValue(PeakInformationNames::PeakIndex, value);
}

void DacPeakInformationV1::setStart(const quint64 value)
{
    setValue(PeakInformationNames::StartIndex, value);
}

void DacPeakInformationV1::setEnd(const quint64 value)
{
    setValue(PeakInformationNames::EndIndex, value);
}

void DacPeakInformationV1::setWidth(const quint64 value)
{
    setValue(PeakInformationNames::PeakWidth, value);
}

void DacPeakInformationV1::setValue(const double value)
{
    setValue(PeakInformationNames::PeakValue, value);
}

void DacPeakInformationV1::setArea(const double value)
{
    setValue(PeakInformationNames::AreaValue, value);
}

bool DacPeakInformationV1::validPeak() const
{
    // qFuzzyCompare is relative and does not work against 0, so both sides are shifted by 1. An
    // amplitude of 1e-13 counts as none, 0.001 or -0.5 as a peak.
    return !qFuzzyCompare(1.0 + value(), 1.0);
}

bool DacPeakInformationV1::isFlagSet(const Flags &flag) const
{
    return HasFlag(ReadFlagWord(*this, PeakInformationNames::Flags), flag);
}

bool DacPeakInformationV1::setFlag(const Flags &flag, const bool &on)
{
    // The other bits are carried over from the stored word: with Reserved (2) set, switching
    // Marked (1) on stores 3.
    return setFlags(WithFlag(ReadFlagWord(*this, PeakInformationNames::Flags), flag, on));
}

bool DacPeakInformationV1::setFlags(const uint &flags)
{
    return setValue(PeakInformationNames::Flags, flags);
}

} // namespace CommonDRELM::Entries::Results::Space2D
