#pragma once

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QString>
#include <QVariant>

namespace CommonDRELM::DAC::utils {

// The value of a property of the shot's device entry; false when there is none.
// Whether the shot equals a new shot, property by property.
bool IsEmptyShot(const Entries::Test::ShotV1 &shot);

bool FindShotDeviceProperty(const Entries::Test::ShotV1 &shot, const QString &name,
                            QVariant &value);

} // namespace CommonDRELM::DAC::utils
