#pragma once

#include <QVariant>

namespace Bramlet::AppConfig {

// The value of a configuration attribute.
using AttributeValueContainer = QVariant;

} // namespace Bramlet::AppConfig
