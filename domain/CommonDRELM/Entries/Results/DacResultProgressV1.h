#pragma once

#include <CommonDRELM/DataEntry.h>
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
    DacResultProgressV1(const DacResultProgressV1 &other);
    DacResultProgressV1 &operator=(const DacResultProgressV1 &other);
    ~DacResultProgressV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    QString taskId() const;
    void setTaskId(const QString &value);
    QString reference() const;
    void setReference(const QString &value);
    bool finished() const;
    void setFinished(bool value);
    QStringList responseUuids() const;
    void setResponseUuids(const QStringList &value);
    double progress() const;
    void setProgress(double value);
    QStringList details() const;
    void setDetails(const QStringList &value);
};

using DacResultProgressV1Ptr = std::shared_ptr<DacResultProgressV1>;
using DacResultProgressV1ConstPtr = std::shared_ptr<const DacResultProgressV1>;

} // namespace CommonDRELM::Entries::Results

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::DacResultProgressV1ConstPtr)
