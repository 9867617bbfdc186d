#pragma once

#include <QString>
#include <QVariant>

namespace Protocols::utils {

// The JSON text of a message attribute's value as watchers see it: a reply's text, a failure
// document, either of them still wrapped as a response.
QString ResponseText(const QVariant &value);

} // namespace Protocols::utils
