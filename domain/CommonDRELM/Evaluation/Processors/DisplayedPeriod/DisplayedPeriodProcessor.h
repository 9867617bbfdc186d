#pragma once

#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

#include <Shared/AtomicExchange.h>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Evaluation::Processors::DisplayedPeriod {

// Publishes the pulses of a period prepared for display once the clean acquisition time since
// the last publication has reached the display interval and more wall-clock time than that has
// passed ("displayed_period"). The last period held back is published once its queue runs idle,
// so that the end of a replay taken as fast as possible is shown.
class DisplayedPeriodProcessor : public SingleChannelProcessor
{
public:
    DisplayedPeriodProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                             const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                             const QString &processorName, const QString &deviceIdentification,
                             const unsigned int &channelIndex);
    ~DisplayedPeriodProcessor() override;

    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;
    void queueIdle() override;

private:
    bool publishPeriod(const quint64 &timeStamp, const Data::Period &period);

    struct Cells
    {
        Shared::AtomicExchange<unsigned int> interval{0u};
        Shared::AtomicExchange<CommonDRELM::GatingStatus> gating{CommonDRELM::GatingUnknown};
    };

    unsigned int m_displayInterval = 0;
    int m_accumulatedDuration = 0;
    // Clock reading of the last publication or interval take-over.
    qint64 m_publicationTime = 0;
    // The newest period not published, and its time stamp.
    std::shared_ptr<const Data::Period> m_heldPeriod;
    quint64 m_heldTimeStamp = 0;
    std::shared_ptr<Cells> m_cells = std::make_shared<Cells>();
    std::shared_ptr<Utilities::NotificationWrapper> m_intervalNotification;
    CommonDRELM::GatingStatus m_gatingStatus = CommonDRELM::GatingUnknown;
    std::shared_ptr<Utilities::NotificationWrapper> m_gatingNotification;
};

} // namespace CommonDRELM::Evaluation::Processors::DisplayedPeriod
