#pragma once

#include <QString>

#include <optional>

// Limits that a connected test set reports about itself, by connection id, so that requests
// to the same test set, and what it sends back, can be checked against them.
namespace DeviceApi::utils {

void SetMaximumHighVoltage(const QString &connectionId, const double &kiloVolt);
// None until the test set reported its maximum.
std::optional<double> MaximumHighVoltage(const QString &connectionId);

// The ADC frequency and the longest sample time the test set reported.
void SetAdcFrequency(const QString &connectionId, const double &hertz);
void SetMaximumSampleTime(const QString &connectionId, const double &seconds);

// The most bytes one get_data transfer of the test set may carry: its longest sample time at its
// ADC frequency, two channels of 16 bits, twice over; never less than twice the largest shot a
// test set sends (16 MB), which is also the bound while the test set has not reported both.
qint64 MaximumDataBytes(const QString &connectionId);

// Forgets what the test set of the connection reported.
void ClearDeviceLimits(const QString &connectionId);

} // namespace DeviceApi::utils
