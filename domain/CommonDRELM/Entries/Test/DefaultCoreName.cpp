/*
 * Supplies the core name L1 and writes it into an entry whose core name reads as empty text,
 * leaving a name already present untouched.
 */
#include "CommonDRELM/Entries/Test/DefaultCoreName.h"

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>

namespace CommonDRELM::Entries::Test {

QString DefaultCoreName()
{
    return QStringLiteral("L1");
}

void ApplyDefaultCoreName(DataEntry &entry)
{
    const QString coreName = ShotPropertyNames::CoreName.name();
    if (entry.get(coreName).toString().isEmpty())
        entry.set(coreName, DefaultCoreName());
}

} // namespace CommonDRELM::Entries::Test
