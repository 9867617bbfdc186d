#pragma once

#include <QFileInfo>

// The file of the module (program or library) that holds this code; the empty path when the
// system cannot tell.
QFileInfo GetModuleFileInfo();
