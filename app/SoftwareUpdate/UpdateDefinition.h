#pragma once

#include <QString>

namespace SoftwareUpdate {

// The update definition of the suite: "https://<update host>/updates/<instance id>/update.json",
// the host fixed when the program is built.
QString UpdateDefinitionUrl();
// Points the update check elsewhere for the rest of the process (a staging server, a test's
// local server); an empty text restores the built-in URL.
void SetUpdateDefinitionUrl(const QString &url);

} // namespace SoftwareUpdate
