/*
 * Stores device options as a map from option to details text and answers queries on it under the
 * object's own lock. For some options the text is a list separated by semicolons, whose items can
 * be counted. Readers get copies, so a returned text or map stays as it was when a later setter
 * changes the object.
 */
#include "GenericHardwareInformation.h"

#include <Shared/Synchronization/ScopedLock.h>

#include <QStringList>

namespace CommonDRELM::Hardware {

namespace {

bool IsListHardwareOption(const HardwareOption &option)
{
    // An option whose details become a list must be added here, or its count stays -1.
    switch (option) {
    case AvailableHighSpeedAdcChannels:
    case FoundHighSpeedAdcChannels:
    case LowSpeedAdcChannels:
    case GPIOs:
    case GatingInputs:
    case DeviceDisplays:
        return true;
    default:
        return false;
    }
}

} // namespace

GenericHardwareInformation::GenericHardwareInformation() = default;

GenericHardwareInformation::GenericHardwareInformation(const QMap<HardwareOption, QString> &options)
    : m_options(options)
{}

GenericHardwareInformation::~GenericHardwareInformation() = default;

bool GenericHardwareInformation::hasHardwareOption(const HardwareOption &option) const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_options.contains(option);
}

QString GenericHardwareInformation::getHardwareOptionDetails(const HardwareOption &option) const
{
    const Shared::Synchronization::ScopedLock lock(this);
    // An absent option and one stored with empty details both give an empty text;
    // hasHardwareOption() tells them apart.
    return m_options.value(option);
}

int GenericHardwareInformation::getNumberOfHardwareOptionDetails(const HardwareOption &option) const
{
    // Needs no lock, as it looks only at the argument.
    if (!IsListHardwareOption(option))
        return -1;
    const Shared::Synchronization::ScopedLock lock(this);
    const auto found = m_options.constFind(option);
    if (found == m_options.cend())
        return 0;
    // Empty parts are dropped: "a;b;;c" counts as 3.
    return found.value().split(QLatin1Char(';'), Qt::SkipEmptyParts).size();
}

QMap<HardwareOption, QString> GenericHardwareInformation::getAvailableHardwareOptions() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_options;
}

bool GenericHardwareInformation::setHardwareOption(const HardwareOption &option,
                                                   const QString &details)
{
    if (option == NoHardwareOption)
        return false;
    const Shared::Synchronization::ScopedLock lock(this);
    // Replaces the details of an option that is already present.
    m_options.insert(option, details);
    return true;
}

bool GenericHardwareInformation::setHardwareOptions(const QMap<HardwareOption, QString> &options)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Replaces the whole map under one lock: options missing from the new map are gone, and no
    // reader sees a mixture.
    m_options = options;
    return true;
}

QString GenericHardwareInformation::getId() const
{
    return QString();
}

} // namespace CommonDRELM::Hardware
