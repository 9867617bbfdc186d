/*
 * Guards a Pattern with a lock of its own and ties its parameters to configuration attributes. A
 * parameter setter writes only to the binding; when the binding reports a change,
 * onParametersChanged marks a refresh as pending, and the next updatePattern or
 * getLastPatternDisplay applies the parameters in one go before it does its work. Background
 * colour and clearing skip the pending step and act as soon as their change is reported, and the
 * palette is not bound at all.
 */
#include "CommonDRELM/Data/SynchronizedPattern.h"

#include <CommonDRELM/Data/Pattern.h>

#include <Shared/Synchronization/ScopedLock.h>

#include <Utilities/BindingWrapper.h>

#include <QtMath>

namespace CommonDRELM::Data {
namespace {

// The keys serve both as binding names and as the variable part of the attribute path;
// onParametersChanged compares the reported name with them.
const QString cPatternBipolarKey = QStringLiteral("bipolar");
const QString cPatternScaleYKey = QStringLiteral("pattern_scale_y");
const QString cPatternScaleXKey = QStringLiteral("pattern_scale_x");
const QString cPatternDimensionYKey = QStringLiteral("pattern_dimension_y");
const QString cPatternDimensionXKey = QStringLiteral("pattern_dimension_x");
const QString cPatternAxisScalingKey = QStringLiteral("pattern_axis_scaling_y");
const QString cPatternBackgroundKey = QStringLiteral("background_color");
const QString cPatternClearKey = QStringLiteral("pattern_clear");

} // namespace

// The mutex must be recursive, because setters call the public getters while they already hold the
// lock.
SynchronizedPattern::SynchronizedPattern(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const quint16 &pixelDimensionX,
    const quint16 &pixelDimensionY)
    : SharedLockable(nullptr, QMutex::Recursive)
    , GuiContextVisitor(context)
    , m_bindingWrapper(new Utilities::BindingWrapper(),
                       [](Utilities::BindingWrapper *wrapper) { wrapper->deleteLater(); })
    , m_pattern(std::make_shared<Pattern>(pixelDimensionX, pixelDimensionY))
{
    // Connected before the bindings are added, so that no report during that step is lost.
    connect(m_bindingWrapper.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            &SynchronizedPattern::onParametersChanged);
    const QString pathTemplate =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("%1"));
    for (const QString &key :
         {cPatternBipolarKey, cPatternScaleYKey, cPatternScaleXKey, cPatternDimensionYKey,
          cPatternDimensionXKey, cPatternAxisScalingKey, cPatternBackgroundKey, cPatternClearKey})
        m_bindingWrapper->addNewBinding(key, pathTemplate.arg(key), QVariant(), true,
                                        key != cPatternClearKey, false);
    // Starts as pending, so the first update or display call reads the configuration even if no
    // change was ever reported.
    m_refreshState.storeRelease(1);
}

SynchronizedPattern::~SynchronizedPattern()
{
    {
        // Taking and releasing the lock waits for a call still running in another thread. The
        // scope ends before the members are destroyed.
        const Shared::Synchronization::ScopedLock lock(this);
    }
    m_pattern.reset();
    m_bindingWrapper.reset();
}

QString SynchronizedPattern::getId() const
{
    return QStringLiteral("SynchronizedPattern");
}

void SynchronizedPattern::updatePattern(const std::shared_ptr<const PeriodVisitorInterface> &period)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Must come before the counting, since a recalculation empties the pattern and would discard
    // the period just counted.
    applyPendingParameters();
    m_pattern->updatePattern(period);
}

bool SynchronizedPattern::getLastPatternDisplay(QImage *pattern, QImage *overflow)
{
    const Shared::Synchronization::ScopedLock lock(this);
    applyPendingParameters();
    return m_pattern->getLastPatternDisplay(pattern, overflow);
}

bool SynchronizedPattern::clearPattern()
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->clearPattern();
}

void SynchronizedPattern::addPatternDuration(const qint64 &ticks)
{
    const Shared::Synchronization::ScopedLock lock(this);
    m_pattern->addPatternDuration(ticks);
}

// This getter and those for scales, bipolar status and axis scaling report what the pattern holds,
// so a newly bound value appears only after the next updatePattern or getLastPatternDisplay.
quint16 SynchronizedPattern::getPixelDimensionX() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getPixelDimensionX();
}

quint16 SynchronizedPattern::getPixelDimensionY() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getPixelDimensionY();
}

bool SynchronizedPattern::getBipolarStatus() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getBipolarStatus();
}

double SynchronizedPattern::getPatternScaleX() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getPatternScaleX();
}

double SynchronizedPattern::getPatternScaleY() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getPatternScaleY();
}

Shared::Diagrams::AxisScalingType SynchronizedPattern::getAxisScaling() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getAxisScaling();
}

QColor SynchronizedPattern::getBackgroundColor() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getBackgroundColor();
}

std::shared_ptr<Shared::ColorPalette::BaseColorPalette>
SynchronizedPattern::getPatternPalette() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_pattern->getPatternPalette();
}

// Writes to the binding and leaves the pattern alone; the result is the answer of the binding and
// does not mean that the pattern uses the value yet.
template<typename T> bool SynchronizedPattern::writeParameter(const QString &key, const T &value)
{
    return m_bindingWrapper->setValue<T>(key, value);
}

bool SynchronizedPattern::setPixelDimensionX(const quint16 &pixelDimensionX)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return pixelDimensionX != getPixelDimensionX() &&
           writeParameter(cPatternDimensionXKey, pixelDimensionX);
}

bool SynchronizedPattern::setPixelDimensionY(const quint16 &pixelDimensionY)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return pixelDimensionY != getPixelDimensionY() &&
           writeParameter(cPatternDimensionYKey, pixelDimensionY);
}

bool SynchronizedPattern::setBipolarStatus(const bool &bipolar)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return bipolar != getBipolarStatus() && writeParameter(cPatternBipolarKey, bipolar);
}

bool SynchronizedPattern::setPatternScaleX(const double &scale)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // The fuzzy comparison treats 360 and 360.0000000001 as the same scale, while a change between
    // zero and a nonzero value still counts as one.
    return !qFuzzyCompare(scale, getPatternScaleX()) && writeParameter(cPatternScaleXKey, scale);
}

bool SynchronizedPattern::setPatternScaleY(const double &scale)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return !qFuzzyCompare(scale, getPatternScaleY()) && writeParameter(cPatternScaleYKey, scale);
}

bool SynchronizedPattern::setAxisScaling(const Shared::Diagrams::AxisScalingType &scaling)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // The scaling is stored as text, which refreshPatternParameter converts back.
    return scaling != getAxisScaling() &&
           writeParameter(cPatternAxisScalingKey,
                          Shared::Diagrams::ConvertAxisScalingToString(scaling));
}

bool SynchronizedPattern::setBackgroundColor(const QColor &color)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return color != getBackgroundColor() && writeParameter(cPatternBackgroundKey, color);
}

bool SynchronizedPattern::setPatternPalette(
    const std::shared_ptr<Shared::ColorPalette::BaseColorPalette> &palette)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Goes straight to the pattern, without a binding or a pending refresh.
    m_pattern->setPatternPalette(palette);
    return true;
}

// Accepts a QColor, a Qt::GlobalColor, a colour name or a number, tested in that order, and gives
// an invalid QColor for the rest. Text ends at the name test, so a digit stored as a string never
// reaches the number test.
QColor SynchronizedPattern::PatternColorFromValue(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.userType() == qMetaTypeId<Qt::GlobalColor>())
        return QColor(value.value<Qt::GlobalColor>());
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString();
        return QColor::isValidColor(text) ? QColor(text) : QColor();
    }
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // The range check keeps the cast inside the enumeration: 7 gives Qt::red, 20 gives an invalid
    // colour.
    if (isNumber && number >= Qt::color0 && number <= Qt::transparent)
        return QColor(Qt::GlobalColor(number));
    return QColor();
}

// The reported value is the key of the changed binding. For ordinary parameters the exchange only
// turns 0 into 1, so several changes before the next use cost a single recalculation.
void SynchronizedPattern::onParametersChanged(const QVariant &boundValue)
{
    const Shared::Synchronization::ScopedLock lock(this);
    const QString name = boundValue.toString();
    if (name == cPatternBackgroundKey)
        refreshBackgroundColor();
    else if (name == cPatternClearKey)
        m_pattern->clearPattern();
    else
        m_refreshState.testAndSetOrdered(0, 1);
}

void SynchronizedPattern::applyPendingParameters()
{
    // The state is 0 with nothing pending, 1 when a refresh is pending and 2 while it is applied;
    // only a pending one passes here.
    if (!m_refreshState.testAndSetOrdered(1, 2))
        return;
    refreshPatternParameter();
    m_refreshState.storeRelease(0);
}

// Hands over the bound parameters first and recalculates last, because they take effect only
// there. The fallback for scales is 0, and with a zero scale the recalculation does nothing, so
// the pattern keeps its matrix and counts.
void SynchronizedPattern::refreshPatternParameter()
{
    const Utilities::BindingWrapper &bindings = *m_bindingWrapper;
    m_pattern->setBipolarStatus(bindings.getValue<bool>(cPatternBipolarKey, false));
    m_pattern->setPatternScaleY(bindings.getValue<double>(cPatternScaleYKey, 0.0));
    m_pattern->setPatternScaleX(bindings.getValue<double>(cPatternScaleXKey, 0.0));
    m_pattern->setPixelDimensionY(bindings.getValue<quint16>(cPatternDimensionYKey, 0));
    m_pattern->setPixelDimensionX(bindings.getValue<quint16>(cPatternDimensionXKey, 0));
    m_pattern->setAxisScaling(Shared::Diagrams::ConvertStringToAxisScaling(
        bindings.getValue<QString>(cPatternAxisScalingKey, QString())));
    m_pattern->calculatePatternParameter();
}

void SynchronizedPattern::refreshBackgroundColor()
{
    // Also serves as the default for the read below, so a binding without a value leaves the
    // colour as it is.
    const QColor current = m_pattern->getBackgroundColor();
    // Read as stored: a default table may hold a Qt::GlobalColor, which Qt 5 does not convert.
    const QVariant stored = m_bindingWrapper->getValue<QVariant>(cPatternBackgroundKey, current);
    const QColor color = PatternColorFromValue(stored);
    if (color != current)
        m_pattern->setBackgroundColor(color);
}

} // namespace CommonDRELM::Data
