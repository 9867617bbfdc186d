#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QList>
#include <QString>

// The property names of the DAC device entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Device::DevicePropertyNames {

constexpr EntryPropertyKey<QString> SerialNumber{"SerialNumber", KeyTypeDefault,
                                                 QT_TRANSLATE_NOOP("QObject", "Serial number"),
                                                 EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> DeviceType{"DeviceType", KeyTypeDefault,
                                               QT_TRANSLATE_NOOP("QObject", "Device type"),
                                               EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> Capabilities{"Capabilities", KeyTypeDefault,
                                                 QT_TRANSLATE_NOOP("QObject", "Capabilities")};
constexpr EntryPropertyKey<QList<double>> GainFactors{"GainFactors"};
constexpr EntryPropertyKey<QList<quint8>> AvailableGainIndizes{"AvailableGainIndizes"};
constexpr EntryPropertyKey<quint8> AdcResolution{"AdcResolution"};
constexpr EntryPropertyKey<QString> SoftwareVersion{
    "Device_SoftwareVersion", KeyTypeDefault,
    QT_TRANSLATE_NOOP("QObject", "Device software version")};
constexpr EntryPropertyKey<QString> FpgaVersion{
    "Device_FPGAVersion", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Device FPGA version")};
constexpr EntryPropertyKey<double> Inductance{"Inductance", KeyTypeDefault,
                                              QT_TRANSLATE_NOOP("QObject", "Inductance")};

} // namespace CommonDRELM::Entries::Device::DevicePropertyNames
