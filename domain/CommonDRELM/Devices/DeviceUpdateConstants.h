#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The constants of the device update: how manifest files are found and the comparison operators
// a version condition names.
namespace CommonDRELM::Devices::DeviceUpdate {

// The name filter of update manifest files: "*.up".
const QStringList &ManifestFileFilter();
// Operator text to code: "" 0, "<" 1, "<=" 2, "=" 3, ">=" 4, ">" 5, "<>" 6.
const QMap<QString, int> &ComparisonOperators();
// The code of the trimmed text; 0 for a text that is not an operator.
int ComparisonOperatorFromText(const QString &text);
// The first text in key order with that code; empty when none has it.
QString ComparisonOperatorText(const int &code);

} // namespace CommonDRELM::Devices::DeviceUpdate
