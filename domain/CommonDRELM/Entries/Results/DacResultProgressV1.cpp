#include "CommonDRELM/Entries/Results/DacResultProgressV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacResultProgressV1>
    DacResultProgressV1Registration;

} // namespace

DacResultProgressV1::DacResultProgressV1()
    : DataEntry(Guid(),
                {{QStringLiteral("TaskId"), QString(), false, QIcon(), QString()},
                 {QStringLiteral("Reference"), QString(), false, QIcon(), QString()},
                 {QStringLiteral("Finished"), false, false, QIcon(), QString()},
                 {QStringLiteral("ResponseUuids"), QStringList(), false, QIcon(), QString()},
                 {QStringLiteral("Progress"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Details"), QVariant(), false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Results
