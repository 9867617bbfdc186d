#include "PdDeviceChannelContextVisitor.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Shared/GuiContexts/GuiContexts.h>

namespace CommonDRELM::Devices {

namespace {

const QStringList &PdChannelVisitorClass()
{
    static const QStringList elements{QStringLiteral("pd")};
    return elements;
}

const QStringList &PdChannelEvaluationVisitorClass()
{
    static const QStringList elements{QStringLiteral("pd"), QStringLiteral("evaluation")};
    return elements;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
PdChannelContextOf(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                   const unsigned int &channelIndex)
{
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        deviceContext, QMap<Shared::GuiContexts::Type, QStringList>{
                           {Shared::GuiContexts::Modules,
                            {QStringLiteral("channels"), QString::number(channelIndex)}}});
}

} // namespace

PdDeviceChannelContextVisitor::PdDeviceChannelContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification,
    const unsigned int &channelIndex)
    : CommonDrelmDeviceContextVisitor(context, PdChannelVisitorClass(), identification)
    , m_channelIndex(channelIndex)
    , m_channelContext(PdChannelContextOf(getDeviceContext(), channelIndex))
{}

PdDeviceChannelContextVisitor::PdDeviceChannelContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &identificationOption,
    const QString &indexOption)
    : PdDeviceChannelContextVisitor(
          context, utils::GetDeviceIdentificationFromOrientation(orientation, identificationOption),
          utils::GetChannelIndexFromOrientation(orientation, indexOption))
{}

PdDeviceChannelContextVisitor::PdDeviceChannelContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification,
    const Channels::ChannelInformation &information)
    : PdDeviceChannelContextVisitor(context, identification,
                                    static_cast<unsigned int>(information.getChannelIndex()))
{}

PdDeviceChannelContextVisitor::~PdDeviceChannelContextVisitor() = default;

unsigned int PdDeviceChannelContextVisitor::getChannelIndex() const
{
    return m_channelIndex;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
PdDeviceChannelContextVisitor::getChannelContext() const
{
    return m_channelContext;
}

QString
PdDeviceChannelContextVisitor::getChannelContext(const Shared::GuiContexts::Type &type) const
{
    return joinedContext(m_channelContext, type);
}

PdDeviceChannelEvaluationContextVisitor::PdDeviceChannelEvaluationContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification,
    const unsigned int &channelIndex)
    : CommonDrelmDeviceContextVisitor(context, PdChannelEvaluationVisitorClass(), identification)
    , m_channelIndex(channelIndex)
    , m_channelContext(PdChannelContextOf(getDeviceContext(), channelIndex))
{}

PdDeviceChannelEvaluationContextVisitor::PdDeviceChannelEvaluationContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &identificationOption,
    const QString &indexOption)
    : PdDeviceChannelEvaluationContextVisitor(
          context, utils::GetDeviceIdentificationFromOrientation(orientation, identificationOption),
          utils::GetChannelIndexFromOrientation(orientation, indexOption))
{}

PdDeviceChannelEvaluationContextVisitor::PdDeviceChannelEvaluationContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification,
    const Channels::ChannelInformation &information)
    : PdDeviceChannelEvaluationContextVisitor(
          context, identification, static_cast<unsigned int>(information.getChannelIndex()))
{}

PdDeviceChannelEvaluationContextVisitor::~PdDeviceChannelEvaluationContextVisitor() = default;

unsigned int PdDeviceChannelEvaluationContextVisitor::getChannelIndex() const
{
    return m_channelIndex;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
PdDeviceChannelEvaluationContextVisitor::getChannelContext() const
{
    return m_channelContext;
}

QString PdDeviceChannelEvaluationContextVisitor::getChannelContext(
    const Shared::GuiContexts::Type &type) const
{
    return joinedContext(m_channelContext, type);
}

} // namespace CommonDRELM::Devices
