#pragma once

#include <CommonDRELM/Evaluation/Processors/SingleChannelProcessor.h>

#include <QObject>

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace CommonDRELM::Evaluation::Processors::InceptionExtinction {

// Feeds the largest charge of every period with the device's test voltage to an X-of-Y
// criterion and writes the latched inception and extinction voltages to the channel's
// "inception_extinction" attributes at each decision ("inceptionextinction"). In one-shot mode
// the first extinction stops it until "one_shot_state" is written false. It has no result entry.
class InceptionExtinctionProcessor : public QObject, public SingleChannelProcessor
{
    Q_OBJECT

public:
    InceptionExtinctionProcessor(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
        const QString &processorName, const QString &deviceIdentification,
        const unsigned int &channelIndex);
    ~InceptionExtinctionProcessor() override;

    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const Data::Period> &period) override;
    // A new criterion with an empty window; a window length of 0 is refused and the criterion
    // in force kept.
    void configureCriterion(unsigned requiredCount, unsigned windowLength,
                            double inceptionThreshold, double extinctionThreshold);

public Q_SLOTS:
    void criterionConfigurationChanged();

private:
    struct State;

    QString inceptionExtinctionPath(const QString &key) const;

    std::shared_ptr<State> m_state;
    std::shared_ptr<Utilities::NotificationWrapper> m_voltageWrapper;
    std::shared_ptr<Utilities::NotificationWrapper> m_oneShotControlWrapper;
    std::shared_ptr<Utilities::NotificationWrapper> m_oneShotStateWrapper;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_criterionBindings;
};

} // namespace CommonDRELM::Evaluation::Processors::InceptionExtinction
