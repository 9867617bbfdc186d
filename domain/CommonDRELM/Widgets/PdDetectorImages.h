#pragma once

#include <CommonDRELM/Hardware/Hardware.h>

#include <QString>

namespace CommonDRELM::Widgets {

// The resource path of the picture of a PD detector by housing and display; the unknown type's
// path (which no resource holds) for any other housing.
QString PdDetectorImagePath(const Hardware::Housing &housing, const bool &hasDisplay);

} // namespace CommonDRELM::Widgets
