#include "CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace AnnotationNames = RecordingPropertyNames::Annotation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayAnnotationV1>
    PdReplayAnnotationV1Registration;

} // namespace

PdReplayAnnotationV1::PdReplayAnnotationV1()
    : DataEntry(Guid(), {{AnnotationNames::Name, QString(), false, QIcon(), QString()},
                         {AnnotationNames::Value, QVariant(), false, QIcon(), QString()}})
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

QString PdReplayAnnotationV1::name() const
{
    return value(AnnotationNames::Name);
}

void PdReplayAnnotationV1::setName(const QString &value)
{
    setValue(AnnotationNames::Name, value);
}

QVariant PdReplayAnnotationV1::value() const
{
    return value(AnnotationNames::Value);
}

void PdReplayAnnotationV1::setValue(const QVariant &value)
{
    setValue(AnnotationNames::Value, value);
}

} // namespace CommonDRELM::Entries::Recording
