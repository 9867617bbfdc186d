#include "CommonDRELM/Entries/Recording/PdReplayActionV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace ActionNames = RecordingPropertyNames::Action;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayActionV1>
    PdReplayActionV1Registration;

} // namespace

PdReplayActionV1::PdReplayActionV1()
    : DataEntry(Guid(), {{ActionNames::Path, QString(), false, QIcon(), QString()},
                         {ActionNames::NewValue, QVariant(), false, QIcon(), QString()},
                         {ActionNames::OldValue, QVariant(), false, QIcon(), QString()}})
{}

PdReplayActionV1::PdReplayActionV1(const PdReplayActionV1 &other) = default;

PdReplayActionV1 &PdReplayActionV1::operator=(const PdReplayActionV1 &other) = default;

PdReplayActionV1::~PdReplayActionV1() = default;

QString PdReplayActionV1::Category()
{
    return QStringLiteral("pd_replay_action");
}

QString PdReplayActionV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayActionV1::Guid()
{
    return QStringLiteral("{B9DA347E-6317-11E7-9428-E0037F6CF75A}");
}

QString PdReplayActionV1::path() const
{
    return value(ActionNames::Path);
}

void PdReplayActionV1::setPath(const QString &value)
{
    setValue(ActionNames::Path, value);
}

QVariant PdReplayActionV1::newValue() const
{
    return value(ActionNames::NewValue);
}

void PdReplayActionV1::setNewValue(const QVariant &value)
{
    setValue(ActionNames::NewValue, value);
}

QVariant PdReplayActionV1::oldValue() const
{
    return value(ActionNames::OldValue);
}

void PdReplayActionV1::setOldValue(const QVariant &value)
{
    setValue(ActionNames::OldValue, value);
}

} // namespace CommonDRELM::Entries::Recording
