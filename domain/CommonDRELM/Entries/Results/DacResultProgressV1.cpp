#include "CommonDRELM/Entries/Results/DacResultProgressV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/ResultProgressPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacResultProgressV1>
    DacResultProgressV1Registration;

} // namespace

DacResultProgressV1::DacResultProgressV1()
    : DataEntry(
          Guid(),
          {{ResultProgressPropertyNames::TaskId, QString(), false, QIcon(), QString()},
           {ResultProgressPropertyNames::Reference, QString(), false, QIcon(), QString()},
           {ResultProgressPropertyNames::Finished, false, false, QIcon(), QString()},
           {ResultProgressPropertyNames::ResponseUuids, QStringList(), false, QIcon(), QString()},
           {ResultProgressPropertyNames::Progress, 0.0, false, QIcon(), QString()},
           {ResultProgressPropertyNames::Details, QVariant(), false, QIcon(), QString()}})
{}

DacResultProgressV1::DacResultProgressV1(const DacResultProgressV1 &other) = default;

DacResultProgressV1 &DacResultProgressV1::operator=(const DacResultProgressV1 &other) = default;

DacResultProgressV1::~DacResultProgressV1() = default;

QString DacResultProgressV1::Category()
{
    return QStringLiteral("drelm_dac_result_progress");
}

QString DacResultProgressV1::Version()
{
    return QStringLiteral("v1");
}

QString DacResultProgressV1::Guid()
{
    return QStringLiteral("{A2141312-6BFD-1014-844F-766D7F47A826}");
}

QString DacResultProgressV1::taskId() const
{
    return value(ResultProgressPropertyNames::TaskId);
}

void DacResultProgressV1::setTaskId(const QString &value)
{
    setValue(ResultProgressPropertyNames::TaskId, value);
}

QString DacResultProgressV1::reference() const
{
    return value(ResultProgressPropertyNames::Reference);
}

void DacResultProgressV1::setReference(const QString &value)
{
    setValue(ResultProgressPropertyNames::Reference, value);
}

bool DacResultProgressV1::finished() const
{
    return value(ResultProgressPropertyNames::Finished);
}

void DacResultProgressV1::setFinished(const bool value)
{
    setValue(ResultProgressPropertyNames::Finished, value);
}

QStringList DacResultProgressV1::responseUuids() const
{
    return value(ResultProgressPropertyNames::ResponseUuids);
}

void DacResultProgressV1::setResponseUuids(const QStringList &value)
{
    setValue(ResultProgressPropertyNames::ResponseUuids, value);
}

double DacResultProgressV1::progress() const
{
    return value(ResultProgressPropertyNames::Progress);
}

void DacResultProgressV1::setProgress(const double value)
{
    setValue(ResultProgressPropertyNames::Progress, value);
}

QStringList DacResultProgressV1::details() const
{
    return value(ResultProgressPropertyNames::Details);
}

void DacResultProgressV1::setDetails(const QStringList &value)
{
    setValue(ResultProgressPropertyNames::Details, value);
}

} // namespace CommonDRELM::Entries::Results
