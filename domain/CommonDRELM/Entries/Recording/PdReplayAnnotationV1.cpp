#include "CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayAnnotationV1>
    PdReplayAnnotationV1Registration;

} // namespace

PdReplayAnnotationV1::PdReplayAnnotationV1()
    : DataEntry(Guid(), {{QStringLiteral("Name"), QString(), false, QIcon(), QString()},
                         {QStringLiteral("Value"), QVariant(), false, QIcon(), QString()}})
{}

PdReplayAnnotationV1::PdReplayAnnotationV1(const PdReplayAnnotationV1 &other) = default;

PdReplayAnnotationV1 &PdReplayAnnotationV1::operator=(const PdReplayAnnotationV1 &other) = default;

PdReplayAnnotationV1::~PdReplayAnnotationV1() = default;

QString PdReplayAnnotationV1::Category()
{
    return QStringLiteral("pd_replay_annotation");
}

QString PdReplayAnnotationV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayAnnotationV1::Guid()
{
    return QStringLiteral("{EFD9BABC-6642-11E7-98DA-EDC58D5A2A9B}");
}

} // namespace CommonDRELM::Entries::Recording
