#pragma once

#include <QString>
#include <QStringList>

// The sixteen bits of a test set's status word, by name in bit order (index = bit number), and
// the caption an element shows for each. Captions are translated by the caller in its own
// translation context.
namespace Widgets::StatusBits {

const QStringList &Names();
// The caption, untranslated; the name itself for a bit without one ("reserved") or an unknown
// name.
QString Caption(const QString &name);
// "device_status", "status_bits": the element below a response context that holds one boolean
// child per name.
QStringList StatusBitsPathElements();

} // namespace Widgets::StatusBits
