#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/ResultProgressPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace CommonDRELM::Entries::Results {

// How far one analysis task has come: its share of work done, details, the responses written so
// far and the finished mark. Values are read and written by name.
class TRASTOR_EXPORT DacResultProgressV1 : public DataEntry
{
public:
    DacResultProgressV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString taskId() const { return value(ResultProgressPropertyNames::TaskId); }
    void setTaskId(const QString &value) { setValue(ResultProgressPropertyNames::TaskId, value); }
    QString reference() const { return value(ResultProgressPropertyNames::Reference); }
    void setReference(const QString &value)
    {
        setValue(ResultProgressPropertyNames::Reference, value);
    }
    bool finished() const { return value(ResultProgressPropertyNames::Finished); }
    void setFinished(bool value);
    QStringList responseUuids() const { return value(ResultProgressPropertyNames::ResponseUuids); }
    void setResponseUuids(const QStringList &value)
    {
        setValue(ResultProgressPropertyNames::ResponseUuids, value);
    }
    double progress() const { return value(ResultProgressPropertyNames::Progress); }
    void setProgress(double value);
    QStringList details() const { return value(ResultProgressPropertyNames::Details); }
    void setDetails(const QStringList &value)
    {
        setValue(ResultProgressPropertyNames::Details, value);
    }
};

using DacResultProgressV1Ptr = std::shared_ptr<DacResultProgressV1>;
using DacResultProgressV1ConstPtr = std::shared_ptr<const DacResultProgressV1>;

} // namespace CommonDRELM::Entries::Results

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1ConstPtr)
