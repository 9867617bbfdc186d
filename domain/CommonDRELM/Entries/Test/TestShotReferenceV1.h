#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// Ties a stored shot to the test it belongs to, both by element identifier.
class TRASTOR_EXPORT TestShotReferenceV1 : public DataEntry
{
public:
    TestShotReferenceV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString testRef() const { return value(ShotPropertyNames::TestRef); }
    void setTestRef(const QString &testRef) { setValue(ShotPropertyNames::TestRef, testRef); }
    QString shotDataRef() const { return value(ShotPropertyNames::ShotDataRef); }
    void setShotDataRef(const QString &shotRef)
    {
        setValue(ShotPropertyNames::ShotDataRef, shotRef);
    }
};

using TestShotReferenceV1Ptr = std::shared_ptr<TestShotReferenceV1>;
using TestShotReferenceV1ConstPtr = std::shared_ptr<const TestShotReferenceV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestShotReferenceV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestShotReferenceV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestShotReferenceV1ConstPtr)
