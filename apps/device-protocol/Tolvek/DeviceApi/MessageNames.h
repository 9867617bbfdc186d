#pragma once

// The names under which clients address the messages of the test set, and their codes.
namespace DeviceApi::MessageNames {

inline constexpr char GetVersion[] = "get_version";
inline constexpr char GetHardwareParameter[] = "get_hardware_parameter";
inline constexpr char StartStopMeasurement[] = "start_stop_measurement";
inline constexpr char SetMeasurementParameter[] = "set_measurement_parameter";
inline constexpr char SetTriggerPulseLength[] = "set_trigger_pulse_length";
inline constexpr char SetMeasureMode[] = "set_measure_mode";
inline constexpr char SetRegisterValue[] = "set_register_value";
inline constexpr char GetData[] = "get_data";
inline constexpr char GetRegisterValue[] = "get_register_value";
inline constexpr char AvailableMeasureModes[] = "available_measure_modes";
inline constexpr char GetSerialNumber[] = "get_serial_number";
inline constexpr char GetEnvironmentCondition[] = "get_environment_condition";
inline constexpr char GetStatus[] = "get_status";
inline constexpr char GetError[] = "get_error";
inline constexpr char CustomDacCommand[] = "custom_dac_command";
inline constexpr char GetHardwareConfiguration[] = "get_hardware_configuration";
inline constexpr char GetWindowingParameter[] = "get_windowing_parameter";
inline constexpr char GetInductanceParameter[] = "get_inductance_parameter";

} // namespace DeviceApi::MessageNames

namespace DeviceApi::MessageCodes {

inline constexpr unsigned char GetVersion = 0x01;
inline constexpr unsigned char GetHardwareParameter = 0x0A;
inline constexpr unsigned char StartStopMeasurement = 0x10;
inline constexpr unsigned char SetMeasurementParameter = 0x11;
inline constexpr unsigned char SetTriggerPulseLength = 0x12;
inline constexpr unsigned char SetMeasureMode = 0x13;
inline constexpr unsigned char SetRegisterValue = 0x14;
inline constexpr unsigned char GetData = 0x20;
inline constexpr unsigned char GetRegisterValue = 0x2C;
inline constexpr unsigned char AvailableMeasureModes = 0x2D;
inline constexpr unsigned char GetSerialNumber = 0x2E;
inline constexpr unsigned char GetEnvironmentCondition = 0x2F;
inline constexpr unsigned char GetStatus = 0x30;
inline constexpr unsigned char GetError = 0x40;
inline constexpr unsigned char CustomDacCommand = 0xF0;
inline constexpr unsigned char GetHardwareConfiguration = 0xF1;
inline constexpr unsigned char GetWindowingParameter = 0xF2;
inline constexpr unsigned char GetInductanceParameter = 0xF3;

} // namespace DeviceApi::MessageCodes
