#pragma once

#include <CommonDRELM/DataEntry.h>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// Where a whole second of a channel's recorded time begins: the period block and the period in
// it, the number of global elements then, and the channel's Qiec result of that moment.
class PdTimeNavigationElementV1 : public DataEntry
{
public:
    PdTimeNavigationElementV1();
    PdTimeNavigationElementV1(const PdTimeNavigationElementV1 &other);
    PdTimeNavigationElementV1 &operator=(const PdTimeNavigationElementV1 &other);
    ~PdTimeNavigationElementV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();
};

using PdTimeNavigationElementV1Ptr = std::shared_ptr<PdTimeNavigationElementV1>;
using PdTimeNavigationElementV1ConstPtr = std::shared_ptr<const PdTimeNavigationElementV1>;

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdTimeNavigationElementV1ConstPtr)
