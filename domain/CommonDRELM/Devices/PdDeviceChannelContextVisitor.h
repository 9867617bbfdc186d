#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>

namespace CommonDRELM::Devices::Channels {
class ChannelInformation;
}

namespace CommonDRELM::Devices {

// One channel of a PD device: its channel context is the device context followed by
// "channels" and the decimal channel index (modules type; other types are the device's).
class PdDeviceChannelContextVisitor : public CommonDrelmDeviceContextVisitor
{
public:
    PdDeviceChannelContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &identification, const unsigned int &channelIndex);
    // Identification and index from the layout element's options (index 0 when not a number).
    PdDeviceChannelContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation,
                                  const QString &identificationOption, const QString &indexOption);
    PdDeviceChannelContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &identification,
                                  const Channels::ChannelInformation &information);
    PdDeviceChannelContextVisitor(const PdDeviceChannelContextVisitor &other) = default;
    ~PdDeviceChannelContextVisitor() override;

    unsigned int getChannelIndex() const;
    Shared::GuiContexts::ReaderInterface::ConstPtr getChannelContext() const;
    QString getChannelContext(const Shared::GuiContexts::Type &type) const;
    template<typename Element>
    QString getChannelContextPath(const Shared::GuiContexts::Type &type,
                                  const Element &element) const
    {
        return joinedContext(m_channelContext, type, {QString(element)});
    }

private:
    unsigned int m_channelIndex;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_channelContext;
};

// The same channel below the evaluation node of the PD device class ("pd", "evaluation").
class PdDeviceChannelEvaluationContextVisitor : public CommonDrelmDeviceContextVisitor
{
public:
    PdDeviceChannelEvaluationContextVisitor(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const QString &identification, const unsigned int &channelIndex);
    PdDeviceChannelEvaluationContextVisitor(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const Shared::Layout::Orientation &orientation, const QString &identificationOption,
        const QString &indexOption);
    PdDeviceChannelEvaluationContextVisitor(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const QString &identification, const Channels::ChannelInformation &information);
    PdDeviceChannelEvaluationContextVisitor(const PdDeviceChannelEvaluationContextVisitor &other) =
        default;
    PdDeviceChannelEvaluationContextVisitor(PdDeviceChannelEvaluationContextVisitor &&other) =
        default;
    ~PdDeviceChannelEvaluationContextVisitor() override;

    unsigned int getChannelIndex() const;
    Shared::GuiContexts::ReaderInterface::ConstPtr getChannelContext() const;
    QString getChannelContext(const Shared::GuiContexts::Type &type) const;
    template<typename Element>
    QString getChannelContextPath(const Shared::GuiContexts::Type &type,
                                  const Element &element) const
    {
        return joinedContext(m_channelContext, type, {QString(element)});
    }

private:
    unsigned int m_channelIndex;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_channelContext;
};

} // namespace CommonDRELM::Devices
