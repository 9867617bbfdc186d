#include "CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

const QString PeakInformationFlags = QStringLiteral("Flags");

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacPeakInformationV1>
    DacPeakInformationV1Registration;

} // namespace

DacPeakInformationV1::DacPeakInformationV1()
    : DataEntry(Guid(), {{QStringLiteral("PeakIndex"), quint64(0), false, QIcon(), QString()},
                         {QStringLiteral("StartIndex"), quint64(0), false, QIcon(), QString()},
                         {QStringLiteral("EndIndex"), quint64(0), false, QIcon(), QString()},
                         {QStringLiteral("AreaValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("PeakValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("PeakWidth"), quint64(0), false, QIcon(), QString()},
                         {PeakInformationFlags, 0U, false, QIcon(), QString()}})
{}

DacPeakInformationV1::DacPeakInformationV1(const DacPeakInformationV1 &other) = default;

DacPeakInformationV1 &DacPeakInformationV1::operator=(const DacPeakInformationV1 &other) = default;

DacPeakInformationV1::~DacPeakInformationV1() = default;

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
    bool ok = false;
    const quint64 converted = value.toULongLong(&ok);
    return ok ? converted : 0;
}

quint64 DacPeakInformationV1::peak() const
{
    return index(QStringLiteral("PeakIndex"));
}

quint64 DacPeakInformationV1::start() const
{
    return index(QStringLiteral("StartIndex"));
}

quint64 DacPeakInformationV1::end() const
{
    return index(QStringLiteral("EndIndex"));
}

quint64 DacPeakInformationV1::width() const
{
    return index(QStringLiteral("PeakWidth"));
}

double DacPeakInformationV1::value() const
{
    return get(QStringLiteral("PeakValue")).toDouble();
}

double DacPeakInformationV1::area() const
{
    return get(QStringLiteral("AreaValue")).toDouble();
}

bool DacPeakInformationV1::validPeak() const
{
    return !qFuzzyCompare(1.0 + value(), 1.0);
}

uint DacPeakInformationV1::flagWord() const
{
    const QVariant value = get(PeakInformationFlags);
    if (value.userType() == QMetaType::UInt)
        return value.toUInt();
    bool ok = false;
    const uint word = value.toUInt(&ok);
    return ok ? word : 0U;
}

bool DacPeakInformationV1::isFlagSet(const Flags &flag) const
{
    return (flagWord() & uint(flag)) == uint(flag);
}

bool DacPeakInformationV1::setFlag(const Flags &flag, const bool &on)
{
    const uint word = on ? (flagWord() | uint(flag)) : (flagWord() & ~uint(flag));
    return setFlags(word);
}

bool DacPeakInformationV1::setFlags(const uint &flags)
{
    return set(PeakInformationFlags, QVariant(flags));
}

} // namespace CommonDRELM::Entries::Results::Space2D
