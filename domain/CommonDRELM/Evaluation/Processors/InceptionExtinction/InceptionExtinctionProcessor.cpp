/*
 * Feeds charge maxima and the latest test voltage to a replaceable criterion and stores the
 * voltages it latches as channel attributes. Three inputs meet in the shared State: watcher
 * handlers deliver the voltage and the one-shot flags, the configuration slot swaps in a new
 * criterion, and evaluate() consumes them period by period. The mutex guards the criterion and the
 * voltage, while the two one-shot flags are atomics used without it. The constructor creates the
 * attributes with their defaults before it activates the one-shot watchers and binds the criterion
 * settings.
 */
#include "CommonDRELM/Evaluation/Processors/InceptionExtinction/InceptionExtinctionProcessor.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/InceptionExtinction/InceptionExtinctionCriterion.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <QMutex>

#include <algorithm>
#include <atomic>

namespace CommonDRELM::Evaluation::Processors::InceptionExtinction {
namespace {

const ProcessorSelfRegistration<InceptionExtinctionProcessor>
    InceptionExtinctionRegistration({QStringLiteral("inceptionextinction")});

// Last path parts below the channel's "inception_extinction" module. The constructor creates the
// first six with defaults; the two voltages are written by evaluate() at a decision.
const QString cInceptionXKey = QStringLiteral("x");
const QString cInceptionYKey = QStringLiteral("y");
const QString cInceptionChargeKey = QStringLiteral("inception_charge");
const QString cExtinctionChargeKey = QStringLiteral("extinction_charge");
const QString cOneShotControlKey = QStringLiteral("one_shot_control");
const QString cOneShotStateKey = QStringLiteral("one_shot_state");
const QString cInceptionVoltageKey = QStringLiteral("inception_voltage");
const QString cExtinctionVoltageKey = QStringLiteral("extinction_voltage");

// The context's configuration is cast to a pointer to non-const because the same pointer is used
// for creating and writing attributes, not just for reading them.
AppConfigPtr InceptionExtinctionConfig(const Utilities::GuiContextVisitor &context)
{
    return std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
        context.getAppConfig());
}

} // namespace

// Shared with the watchers' handlers, which may run after the processor is gone.
struct InceptionExtinctionProcessor::State
{
    QMutex mutex;
    // The same values as the attribute defaults in the constructor (5 of 10, 2.0, 1.0), so
    // evaluate() has a criterion before any configuration arrives. Change both places together.
    std::unique_ptr<InceptionExtinctionCriterion> criterion =
        std::make_unique<XYCriterion>(5, 10, 2.0, 1.0);
    double voltage = 0.0;
    std::atomic<bool> oneShotControl{true};
    std::atomic<bool> oneShotState{false};

    void voltageUpdate(double value)
    {
        // The voltage is a plain double that evaluate() reads under this mutex, possibly in
        // another thread.
        QMutexLocker locker(&mutex);
        voltage = value;
    }
};

InceptionExtinctionProcessor::InceptionExtinctionProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)
    : QObject(nullptr)
    , SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
    , m_state(std::make_shared<State>())
{
    // The handlers capture this copy and not the processor, so a late call still finds a living
    // State.
    const std::shared_ptr<State> state = m_state;
    m_voltageWrapper = CreateEvaluationWatcher(getDeviceContext().getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("voltage")));
    m_oneShotControlWrapper = CreateEvaluationWatcher(inceptionExtinctionPath(cOneShotControlKey));
    m_oneShotStateWrapper = CreateEvaluationWatcher(inceptionExtinctionPath(cOneShotStateKey));
    // The deleter only schedules the deletion in the event loop of the wrapper's thread, so the
    // object is not destroyed in the middle of one of its own signals there.
    m_criterionBindings = std::shared_ptr<Utilities::BindingNotificationWrapper>(
        new Utilities::BindingNotificationWrapper(),
        [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); });

    m_voltageWrapper->connectUpdateHandler<double>(
        [state](const double &voltage) { state->voltageUpdate(voltage); });
    m_voltageWrapper->setActive(true);

    const AppConfigPtr appConfig = InceptionExtinctionConfig(getChannelContext());
    // The keys are references to the file's constants, which outlive this array. The type of each
    // literal matters: 5 and 10 are stored as int and 2.0 and 1.0 as double, matching the types
    // criterionConfigurationChanged() reads.
    const struct
    {
        const QString &key;
        QVariant value;
    } defaults[] = {{cInceptionXKey, 5},        {cInceptionYKey, 10},
                    {cInceptionChargeKey, 2.0}, {cExtinctionChargeKey, 1.0},
                    {cOneShotControlKey, true}, {cOneShotStateKey, false}};
    for (const auto &attribute : defaults)
        CreateEvaluationAttribute(appConfig, inceptionExtinctionPath(attribute.key),
                                  attribute.value, Bramlet::Notification::AnyCreatePoint);

    m_oneShotControlWrapper->connectUpdateHandler<bool>(
        [state](const bool &control) { state->oneShotControl = control; });
    m_oneShotStateWrapper->connectUpdateHandler<bool>(
        [state](const bool &completed) { state->oneShotState = completed; });
    m_oneShotControlWrapper->setActive(true);
    m_oneShotStateWrapper->setActive(true);

    m_criterionBindings->addBinding(QStringLiteral("x"), inceptionExtinctionPath(cInceptionXKey));
    m_criterionBindings->addBinding(QStringLiteral("y"), inceptionExtinctionPath(cInceptionYKey));
    m_criterionBindings->addBinding(QStringLiteral("iCharge"),
                                    inceptionExtinctionPath(cInceptionChargeKey));
    m_criterionBindings->addBinding(QStringLiteral("eCharge"),
                                    inceptionExtinctionPath(cExtinctionChargeKey));
    // With this object as receiver, Qt drops the connection when the QObject part is destroyed, so
    // this slot needs no shared State to outlive the processor.
    connect(m_criterionBindings.get(), &Utilities::BindingNotificationWrapper::updateSuccessful,
            this, &InceptionExtinctionProcessor::criterionConfigurationChanged);
}

InceptionExtinctionProcessor::~InceptionExtinctionProcessor() = default;

QString InceptionExtinctionProcessor::inceptionExtinctionPath(const QString &key) const
{
    return getChannelContext().getAttributePath(Shared::GuiContexts::Modules,
                                                QStringLiteral("inception_extinction"), key);
}

void InceptionExtinctionProcessor::configureCriterion(unsigned requiredCount, unsigned windowLength,
                                                      double inceptionThreshold,
                                                      double extinctionThreshold)
{
    // A window without room would never hold a value to judge.
    if (windowLength == 0)
        return;
    // Built before the lock is taken, so evaluate() does not wait for the ring's allocation. The
    // new criterion starts outside inception and makes no decision until windowLength values have
    // come in, 10 with the defaults. The one-shot flag and the voltages already written as
    // attributes stay as they are.
    auto criterion = std::make_unique<XYCriterion>(requiredCount, windowLength, inceptionThreshold,
                                                   extinctionThreshold);
    QMutexLocker locker(&m_state->mutex);
    m_state->criterion = std::move(criterion);
}

void InceptionExtinctionProcessor::criterionConfigurationChanged()
{
    const AppConfigPtr appConfig = InceptionExtinctionConfig(getChannelContext());
    const int x =
        ReadEvaluationAttribute<int>(appConfig, inceptionExtinctionPath(cInceptionXKey), 0);
    const int y =
        ReadEvaluationAttribute<int>(appConfig, inceptionExtinctionPath(cInceptionYKey), 0);
    const double inceptionCharge = ReadEvaluationAttribute<double>(
        appConfig, inceptionExtinctionPath(cInceptionChargeKey), 2.0);
    const double extinctionCharge = ReadEvaluationAttribute<double>(
        appConfig, inceptionExtinctionPath(cExtinctionChargeKey), 1.0);
    // The extinction threshold is capped at the inception threshold. With 2.0 and 3.0, a steady
    // charge of 2.5 would count both as above the one and as below the other, and the state would
    // keep flipping; capped to 2.0 it counts for inception only. A y of 0 makes
    // configureCriterion() return early, so thresholds read in the same call are dropped too.
    configureCriterion(unsigned(x), unsigned(y), inceptionCharge,
                       std::min(inceptionCharge, extinctionCharge));
}

bool InceptionExtinctionProcessor::evaluate(const quint64 &,
                                            const std::shared_ptr<const Data::Period> &period)
{
    if (!period || !period->isValid())
        return false;
    // Both flags are needed to pause. The period still counts as evaluated but does not enter the
    // window, so after a restart the window continues with the values from before the pause.
    if (m_state->oneShotControl && m_state->oneShotState)
        return true;
    QMutexLocker locker(&m_state->mutex);
    InceptionExtinctionCriterion &criterion = *m_state->criterion;
    // False means no change of state, which is the normal case and not a failure, so the
    // attributes stay untouched and the call still reports success.
    if (!criterion.addValue(period->getAbsoluteSignalValueMaximum(), m_state->voltage))
        return true;
    const AppConfigPtr appConfig = InceptionExtinctionConfig(getChannelContext());
    // These writes happen with the mutex held. The keys written here are neither the voltage nor
    // one of the four criterion settings, whose handlers take the same non-recursive mutex; the
    // one-shot handlers only set atomics. Keep it so when adding keys, or a notification delivered
    // directly could deadlock.
    WriteEvaluationAttribute(appConfig, inceptionExtinctionPath(cInceptionVoltageKey),
                             criterion.getInceptionValue());
    WriteEvaluationAttribute(appConfig, inceptionExtinctionPath(cExtinctionVoltageKey),
                             criterion.getExtinctionValue());
    // The state has just changed, so not being in inception means that an extinction was found.
    if (!criterion.isInInception()) {
        // Set directly as well as through the attribute, so the next period sees it without
        // waiting for the watcher. It is set even with one-shot control off; switching the control
        // on later then pauses at once.
        m_state->oneShotState = true;
        WriteEvaluationAttribute(appConfig, inceptionExtinctionPath(cOneShotStateKey), true);
    }
    return true;
}

} // namespace CommonDRELM::Evaluation::Processors::InceptionExtinction
