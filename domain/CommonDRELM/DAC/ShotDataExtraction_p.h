#pragma once

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QString>
#include <QVariant>

namespace CommonDRELM::DAC::utils {

// Whether both have the same properties with equal values, nested entries compared property by
// property (QVariant compares entry values by their bytes).
bool EntriesEqualByProperties(const DataEntry &left, const DataEntry &right);

// Whether the shot equals a new shot, property by property.
bool IsEmptyShot(const Entries::Test::ShotV1 &shot);

// The value of a property of the shot's device entry; false when there is none.
bool FindShotDeviceProperty(const Entries::Test::ShotV1 &shot, const QString &name,
                            QVariant &value);

} // namespace CommonDRELM::DAC::utils
