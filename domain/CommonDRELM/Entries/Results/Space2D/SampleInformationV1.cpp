#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QByteArray>
#include <QIcon>
#include <QtEndian>

#include <cstring>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV1>
    SampleInformationV1Registration;

} // namespace

static_assert(sizeof(SampleData) == sizeof(qint32), "samples are copied as one block");

SampleInformationV1::SampleInformationV1()
    : DataEntry(Guid(),
                {{QStringLiteral("Samples"), QByteArray(), false, QIcon(), QString()},
                 {QStringLiteral("MaximumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("MaximumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("MinimumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("MinimumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("Count"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("Average"), 0.0, false, QIcon(), QString()}})
{}

SampleInformationV1::SampleInformationV1(const SampleInformationV1 &other) = default;

SampleInformationV1 &SampleInformationV1::operator=(const SampleInformationV1 &other) = default;

SampleInformationV1::~SampleInformationV1() = default;

QString SampleInformationV1::Category()
{
    return QStringLiteral("drelm_dac_sample_information");
}

QString SampleInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString SampleInformationV1::Guid()
{
    return QStringLiteral("{CAF28A73-6BF3-1014-AFCB-DACD7E47A826}");
}

bool SampleInformationV1::getSampleData(QVector<SampleData> &samples) const
{
    if (get(QStringLiteral("Count")).toULongLong() == 0) {
        samples.resize(0);
        return true;
    }
    const QByteArray image = qUncompress(get(QStringLiteral("Samples")).toByteArray());
    if (image.size() % int(sizeof(qint32)) != 0)
        return false;
    samples.resize(image.size() / int(sizeof(qint32)));
    std::memcpy(samples.data(), image.constData(), size_t(image.size()));
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        for (SampleData &sample : samples)
            sample.value = qFromLittleEndian(sample.value);
    return true;
}

} // namespace CommonDRELM::Entries::Results::Space2D
