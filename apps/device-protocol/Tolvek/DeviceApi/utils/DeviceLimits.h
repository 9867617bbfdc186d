#pragma once

#include <QString>

#include <optional>

// Limits that a connected test set reports about itself, by connection id, so that requests
// to the same test set can be checked against them.
namespace DeviceApi::utils {

void SetMaximumHighVoltage(const QString &connectionId, const double &kiloVolt);
void ClearMaximumHighVoltage(const QString &connectionId);
// None until the test set reported its maximum.
std::optional<double> MaximumHighVoltage(const QString &connectionId);

} // namespace DeviceApi::utils
