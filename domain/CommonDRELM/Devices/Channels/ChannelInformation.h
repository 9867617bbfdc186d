#pragma once

#include <CommonDRELM/Hardware/HardwareDestination.h>
#include <CommonDRELM/Hardware/HardwareSourceConfiguration.h>
#include <CommonDRELM/Hardware/MultiplexerType.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QVariant>

namespace CommonDRELM::Devices::Channels {

// The description of one measurement channel of a PD device. Its text form is nine "key=value"
// items joined by "|"; it can also be built from a key/value table.
class TRASTOR_EXPORT ChannelInformation
{
public:
    ChannelInformation(
        const int &index = -1, const Hardware::Coupling &coupling = Hardware::NoCoupling,
        const Hardware::Function &function = Hardware::NoFunction,
        const Hardware::SynchronisationSource &synchronisation = Hardware::NoSynchronisation,
        const Hardware::HardwareDestination &destination = Hardware::HardwareDestination(),
        const QString &name = QString(),
        const Hardware::MultiplexerType &multiplexer = Hardware::MultiplexerType(),
        const Hardware::HardwareSourceConfiguration &sourceConfiguration =
            Hardware::HardwareSourceConfiguration(),
        const bool &defaultEnabled = false);
    ChannelInformation(const ChannelInformation &other) = default;
    ChannelInformation &operator=(const ChannelInformation &other) = default;
    virtual ~ChannelInformation();

    // Missing keys: "FunctionType" pd, "CouplingType" default, "SynchronisationSourceType"
    // extern, "Index" the given index; "HardwareSource" names one of the multiplexers.
    static ChannelInformation
    ParseChannelInformationData(const int &index, const QMap<QString, QVariant> &data,
                                const QList<Hardware::MultiplexerType> &multiplexers);
    static ChannelInformation ParseChannelInformationFromString(const QString &text);
    QString getChannelInformationString() const;

    // The name, or a numbered default name after the function (index 0 is shown as 1).
    QString getChannelName() const;
    // Whether the description names the channel itself.
    bool hasChannelName() const;

    int getChannelIndex() const;
    Hardware::Coupling getCouplingType() const;
    Hardware::Function getFunctionType() const;
    Hardware::SynchronisationSource getSynchronisationSourceType() const;
    Hardware::HardwareDestination getHardwareDestination() const;
    Hardware::MultiplexerType getMultiplexerType() const;
    Hardware::HardwareSourceConfiguration getHardwareSourceConfiguration() const;
    bool isDefaultEnabled() const;
    bool isConnectedToMultiplexer() const;
    bool isValid() const;

private:
    int m_index;
    Hardware::Coupling m_coupling;
    Hardware::Function m_function;
    Hardware::SynchronisationSource m_synchronisation;
    Hardware::HardwareDestination m_destination;
    QString m_name;
    Hardware::MultiplexerType m_multiplexer;
    Hardware::HardwareSourceConfiguration m_sourceConfiguration;
    bool m_defaultEnabled;
};

} // namespace CommonDRELM::Devices::Channels

Q_DECLARE_METATYPE(CommonDRELM::Devices::Channels::ChannelInformation)
