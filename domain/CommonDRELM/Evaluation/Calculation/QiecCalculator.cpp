#include "CommonDRELM/Evaluation/Calculation/QiecCalculator.h"

#include <CommonDRELM/Evaluation/EvaluationSupport.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Calculation {
namespace {

// qFuzzyCompare(1.0, 1.0 + dt): a step too small to count.
bool QiecStepIsZero(const double &dt)
{
    return std::abs(dt) * 1e12 <= std::min(1.0, std::abs(1.0 + dt));
}

} // namespace

void QiecCalculator::Constants::setTimeConstant(std::atomic<double> Constants::*tau,
                                                const double &value)
{
    this->*tau = value;
    postCoefficients(lastDt.load());
}

void QiecCalculator::Constants::postCoefficients(const double &dt)
{
    coefficients.post({std::exp(-dt / tau1.load()), 1.0 - std::exp(-dt / tau2.load())});
}

QiecCalculator::QiecCalculator(const QString &tau1Path, const QString &tau2Path,
                               const QString &resetValuePath)
    : QObject(nullptr)
{
    const double value = ReadEvaluationAttribute<double>(getAppConfig(), resetValuePath, 0.0);
    m_value = value;
    m_resetWatcher = CreateEvaluationWatcher(resetValuePath);
    const std::weak_ptr<Constants> constants = m_constants;
    m_resetWatcher->connectUpdateHandler<double>([constants](const double &reset) {
        if (const auto shared = constants.lock())
            shared->resetValue.post(reset);
    });
    m_resetWatcher->setActive(true);
    initialize(value, tau1Path, tau2Path);
}

QiecCalculator::QiecCalculator(const QString &tau1Path, const QString &tau2Path,
                               const double &initialValue)
    : QObject(nullptr), m_value(initialValue)
{
    initialize(initialValue, tau1Path, tau2Path);
}

QiecCalculator::~QiecCalculator()
{
    m_resetWatcher.reset();
    m_tau2Watcher.reset();
    m_tau1Watcher.reset();
}

void QiecCalculator::initialize(const double &value, const QString &tau1Path,
                                const QString &tau2Path)
{
    checkDeltaTForRefresh(0.02);
    m_tau1Watcher = watchTimeConstant(tau1Path, &Constants::tau1);
    m_tau2Watcher = watchTimeConstant(tau2Path, &Constants::tau2);
    reset(value);
}

std::shared_ptr<Utilities::NotificationWrapper>
QiecCalculator::watchTimeConstant(const QString &path, std::atomic<double> Constants::*tau)
{
    if (path.isEmpty())
        return nullptr;
    auto watcher = CreateEvaluationWatcher(path);
    const std::weak_ptr<Constants> constants = m_constants;
    watcher->connectUpdateHandler<double>([constants, tau](const double &value) {
        if (const auto shared = constants.lock()) {
            shared->setTimeConstant(tau, value);
        }
    });
    watcher->setActive(true);
    return watcher;
}

double QiecCalculator::addValue(const double &value, const double &dt)
{
    takeOverReset();
    checkDeltaTForRefresh(dt);
    return calculate(value);
}

double QiecCalculator::getValue()
{
    takeOverReset();
    return m_value;
}

void QiecCalculator::setResetPending(const double &value)
{
    m_constants->resetValue.post(value);
}

void QiecCalculator::updateTau1(const double &tau1)
{
    m_constants->setTimeConstant(&Constants::tau1, tau1);
}

void QiecCalculator::updateTau2(const double &tau2)
{
    m_constants->setTimeConstant(&Constants::tau2, tau2);
}

void QiecCalculator::checkDeltaTForRefresh(const double &dt)
{
    if (QiecStepIsZero(dt))
        return;
    const double lastDt = m_constants->lastDt.load();
    if (!QiecStepIsZero(lastDt)) {
        const double ratio = lastDt / dt;
        if (ratio >= 0.95 && ratio <= 1.05)
            return;
    }
    m_constants->lastDt = dt;
    m_constants->postCoefficients(dt);
}

double QiecCalculator::calculate(const double &value)
{
    QiecTimeConstants coefficients;
    if (TakeOver(m_constants->coefficients, coefficients)) {
        m_k1 = coefficients.k1;
        m_k2 = coefficients.k2;
    }
    m_peak *= m_k1;
    if (value > m_peak)
        m_peak = value;
    m_stage1 += (m_peak - m_stage1) * m_k2;
    m_stage2 += (m_stage1 - m_stage2) * m_k2;
    m_value = m_stage2;
    return m_value;
}

void QiecCalculator::reset(const double &value)
{
    QiecTimeConstants coefficients;
    if (TakeOver(m_constants->coefficients, coefficients)) {
        m_k1 = coefficients.k1;
        m_k2 = coefficients.k2;
    }
    m_peak = value;
    m_stage1 = value;
    m_stage2 = value;
    m_value = value;
}

void QiecCalculator::takeOverReset()
{
    double value = 0.0;
    if (TakeOver(m_constants->resetValue, value))
        reset(value);
}

} // namespace CommonDRELM::Evaluation::Calculation
