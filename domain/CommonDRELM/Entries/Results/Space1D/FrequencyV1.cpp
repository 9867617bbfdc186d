#include "CommonDRELM/Entries/Results/Space1D/FrequencyV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<FrequencyV1>
    FrequencyV1Registration;

} // namespace

FrequencyV1::FrequencyV1()
    : DataEntry(Guid(), {{ScalarResultPropertyNames::Value, 0.0, false, QIcon(), QString()},
                         {ScalarResultPropertyNames::Unit, QString(), false, QIcon(), QString()},
                         {ScalarResultPropertyNames::Source, QString(), false, QIcon(), QString()}})
{}

FrequencyV1::FrequencyV1(const FrequencyV1 &other) = default;

FrequencyV1 &FrequencyV1::operator=(const FrequencyV1 &other) = default;

FrequencyV1::~FrequencyV1() = default;

QString FrequencyV1::Category()
{
    return QStringLiteral("drelm_result_frequency");
}

QString FrequencyV1::Version()
{
    return QStringLiteral("v1");
}

QString FrequencyV1::Guid()
{
    return QStringLiteral("{302D003C-6BF9-1014-A420-46E07E47A826}");
}

double FrequencyV1::value() const
{
    return value(ScalarResultPropertyNames::Value);
}

void FrequencyV1::setValue(const double value)
{
    setValue(ScalarResultPropertyNames::Value, value);
}

QString FrequencyV1::unit() const
{
    return value(ScalarResultPropertyNames::Unit);
}

void FrequencyV1::setUnit(const QString &value)
{
    setValue(ScalarResultPropertyNames::Unit, value);
}

QString FrequencyV1::source() const
{
    return value(ScalarResultPropertyNames::Source);
}

void FrequencyV1::setSource(const QString &value)
{
    setValue(ScalarResultPropertyNames::Source, value);
}

} // namespace CommonDRELM::Entries::Results::Space1D
