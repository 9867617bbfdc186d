#pragma once

#include <CommonDRELM/Hardware/Hardware.h>

namespace CommonDRELM::Devices::Channels {

// A request to switch one channel of a function on or off; text form "<function>;<index>;<1|0>".
class ChannelChangeRequest
{
public:
    ChannelChangeRequest(const Hardware::Function &function = Hardware::NoFunction,
                         const int &index = -1, const bool &enable = false);
    ChannelChangeRequest(const ChannelChangeRequest &other) = default;
    ChannelChangeRequest &operator=(const ChannelChangeRequest &other) = default;
    virtual ~ChannelChangeRequest();

    // Exactly three parts (empty parts dropped), else the default request.
    static ChannelChangeRequest FromString(const QString &text);
    QString toString() const;

    bool isValid() const;
    Hardware::Function getFunction() const;
    int getIndex() const;
    bool getEnable() const;
    // Refuse function 0 and a negative index.
    bool setFunction(const Hardware::Function &function);
    bool setIndex(const int &index);
    void setEnable(const bool &enable);

private:
    Hardware::Function m_function;
    int m_index;
    bool m_enable;
};

} // namespace CommonDRELM::Devices::Channels
