#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// One configuration change of a recorded channel: the attribute's path, its new and old value.
class PdReplayActionV1 : public DataEntry
{
public:
    PdReplayActionV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString path() const { return value(RecordingPropertyNames::Action::Path); }
    void setPath(const QString &value) { setValue(RecordingPropertyNames::Action::Path, value); }
    QVariant newValue() const { return value(RecordingPropertyNames::Action::NewValue); }
    void setNewValue(const QVariant &value)
    {
        setValue(RecordingPropertyNames::Action::NewValue, value);
    }
    QVariant oldValue() const { return value(RecordingPropertyNames::Action::OldValue); }
    void setOldValue(const QVariant &value)
    {
        setValue(RecordingPropertyNames::Action::OldValue, value);
    }
};

using PdReplayActionV1Ptr = std::shared_ptr<PdReplayActionV1>;
using PdReplayActionV1ConstPtr = std::shared_ptr<const PdReplayActionV1>;

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayActionV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayActionV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayActionV1ConstPtr)
