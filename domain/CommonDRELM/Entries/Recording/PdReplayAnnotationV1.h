#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// A named value at a moment of a recording ("patternImage": the channel's pattern image).
class PdReplayAnnotationV1 : public DataEntry
{
public:
    PdReplayAnnotationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString name() const { return value(RecordingPropertyNames::Annotation::Name); }
    void setName(const QString &value)
    {
        setValue(RecordingPropertyNames::Annotation::Name, value);
    }
    // Its own value() and setValue() beside the reads and writes by key.
    using DataEntry::setValue;
    using DataEntry::value;
    QVariant value() const { return value(RecordingPropertyNames::Annotation::Value); }
    void setValue(const QVariant &value)
    {
        setValue(RecordingPropertyNames::Annotation::Value, value);
    }
};

using PdReplayAnnotationV1Ptr = std::shared_ptr<PdReplayAnnotationV1>;
using PdReplayAnnotationV1ConstPtr = std::shared_ptr<const PdReplayAnnotationV1>;

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayAnnotationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayAnnotationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayAnnotationV1ConstPtr)
