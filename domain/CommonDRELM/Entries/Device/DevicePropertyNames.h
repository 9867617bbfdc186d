#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QList>
#include <QString>

// The property names of the DAC device entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Device::DevicePropertyNames {

constexpr EntryPropertyKey<QString> SerialNumber{"SerialNumber"};
constexpr EntryPropertyKey<QString> DeviceType{"DeviceType"};
constexpr EntryPropertyKey<QString> Capabilities{"Capabilities"};
constexpr EntryPropertyKey<QList<double>> GainFactors{"GainFactors"};
constexpr EntryPropertyKey<QList<quint8>> AvailableGainIndizes{"AvailableGainIndizes"};
constexpr EntryPropertyKey<quint8> AdcResolution{"AdcResolution"};
constexpr EntryPropertyKey<QString> SoftwareVersion{"Device_SoftwareVersion"};
constexpr EntryPropertyKey<QString> FpgaVersion{"Device_FPGAVersion"};
constexpr EntryPropertyKey<double> Inductance{"Inductance"};

} // namespace CommonDRELM::Entries::Device::DevicePropertyNames
