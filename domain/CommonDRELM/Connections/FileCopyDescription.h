#pragma once

#include <QString>

namespace CommonDRELM::Connections {

// One file to copy over SCP. Uploads: a local file (a resource path works too) to a path on the
// device; downloads: a path on the device to a local path.
struct FileCopyDescription
{
    QString source;
    QString destination;
};

} // namespace CommonDRELM::Connections
