#include "CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace AnnotationNames = RecordingPropertyNames::Annotation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayAnnotationV1>
    PdReplayAnnotationV1Registration;

} // namespace

PdReplayAnnotationV1::PdReplayAnnotationV1()
    : DataEntry(Guid(), AnnotationNames::Name, AnnotationNames::Value)
{}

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
