/*
 * Holds a configuration attribute's value behind an access mode and optional read and write
 * functions. Reads pass through one unlocked helper that its callers run under the attribute's
 * lock, and type conversion follows once that lock is released. A successful write or a
 * replacement of the details takes a fresh serial from a process-wide counter, so a value and its
 * serial fetched under one lock belong together.
 */
#include "Attribute.h"

#include <Bramlet/Core/CoreLocalizationInterface.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

#include <Shared/Localization/LocalizationInterface.h>
#include <Shared/Localization/StringLocalizationHelper.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <atomic>
#include <utility>

namespace Bramlet::AppConfig::Attributes {

namespace {

Attribute::Details AttributeDefaultDetails(const QVariant &value)
{
    Attribute::Details details;
    details.value = value;
    details.accessMode = ReadWriteAccess;
    return details;
}

// Leaves value untouched on failure, so the caller can try the next locale with the same text.
bool AttributeParseInLocale(QVariant &value, const QLocale &locale, const int &type)
{
    QString text = value.toString();
    // With a comma as group separator, "1,234" is handed on as "1X234", so grouped digits are not
    // taken for 1234.
    text.replace(locale.groupSeparator(), QLatin1Char('X'), Qt::CaseSensitive);
    const QVariant parsed =
        Shared::Localization::LocalizeNumericString(locale, text, type, QVariant());
    if (!parsed.isValid())
        return false;
    value = parsed;
    return true;
}

// The last serial taken by a stored value.
std::atomic<quint64> AttributeLastSerial{0};

} // namespace

// Such an attribute is readable, yet isValid() returns false until a valid value is stored.
Attribute::Attribute(const QString &name) : Attribute(name, AttributeDefaultDetails(QVariant()))
{}

Attribute::Attribute(const QString &name, const QVariant &value)
    : Attribute(name, AttributeDefaultDetails(value))
{}

Attribute::Attribute(const QString &name, const Details &details)
    : HierarchyNodeInstance(name,
                            Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , PropertyContainer(details)
    , AppConfigRepositoryEventThreadUser(this)
{
    takeSerial();
}

Attribute::~Attribute() = default;

bool Attribute::isLocked() const
{
    return HierarchyNodeInstance::isLocked();
}

bool Attribute::isDeleteFlagSet() const
{
    return HierarchyNodeInstance::isDeleteFlagSet();
}

// The caller must hold the lock, since details is a reference into the shared properties. A read
// function also runs under that lock.
bool Attribute::read(QVariant &value) const
{
    const Details &details = properties();
    if (!(details.accessMode & ReadAccess))
        return false;
    if (details.readFunction)
        return details.readFunction(details.value, value);
    value = details.value;
    return true;
}

bool Attribute::isValid() const
{
    Shared::Synchronization::ScopedLock lock(this);
    QVariant value;
    return read(value) && value.isValid();
}

bool Attribute::readValue(QVariant &value, const int &userType) const
{
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (!read(value))
            return false;
    }
    // Converted without the attribute's lock: a registered converter may read other attributes.
    return userType == 0 || value.convert(userType);
}

bool Attribute::readLocalizedValue(
    QVariant &value, const std::shared_ptr<Core::CoreLocalizationInterface> &localization,
    const int &userType) const
{
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (!read(value))
            return false;
    }
    // Zero means no conversion here, so it must be handled before ConvertLocalizedValue, which
    // rejects type 0 for a valid value.
    if (userType == 0)
        return true;
    // Converted without the attribute's lock, as in readValue.
    return ConvertLocalizedValue(
        value, std::dynamic_pointer_cast<Shared::Localization::LocalizationInterface>(localization),
        userType);
}

QString Attribute::getName()
{
    return getId();
}

QString Attribute::getPath()
{
    return getNodePath()->getFullPath();
}

int Attribute::getAccessMode() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().accessMode;
}

bool Attribute::markDeleted()
{
    return setDeleteFlag();
}

bool Attribute::writeValue(const QVariant &value)
{
    Shared::Synchronization::ScopedLock lock(this);
    Details &details = properties();
    if (!(details.accessMode & WriteAccess))
        return false;
    // The write function receives the stored value itself to update; if it returns false, the
    // serial stays as it was.
    if (!details.writeFunction)
        details.value = value;
    else if (!details.writeFunction(details.value, value))
        return false;
    takeSerial();
    return true;
}

bool Attribute::readStampedValue(QVariant &value, quint64 &serial) const
{
    Shared::Synchronization::ScopedLock lock(this);
    // Set even when the read is then refused.
    serial = m_serial;
    return read(value);
}

// The lock spans write, read-back and serial, so no other writer can come between them. writeValue
// locks the same attribute again, so the lock has to be re-entrant.
bool Attribute::writeStampedValue(const QVariant &value, QVariant &stored, quint64 &serial)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!writeValue(value))
        return false;
    QVariant readBack;
    // A write-only attribute (mode 2, 2 & 1 = 0) leaves stored unchanged, and the call still
    // succeeds.
    if (read(readBack))
        stored = readBack;
    serial = m_serial;
    return true;
}

void Attribute::takeSerial()
{
    // The counter is shared by all attributes and incremented before use, so the first serial is
    // 1.
    m_serial = ++AttributeLastSerial;
}

Attribute::Details Attribute::getDetails() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties();
}

void Attribute::setDetails(const Details &details)
{
    // The replaced details end after the lock: their functions may hold the last reference to
    // a custom data object, whose end may release notification handles and so wait for a
    // handler that needs this lock.
    Details replaced = details;
    // Must stay below replaced: locals are destroyed in reverse order, which releases the lock
    // first.
    Shared::Synchronization::ScopedLock lock(this);
    std::swap(properties(), replaced);
    takeSerial();
}

bool ConvertLocalizedValue(
    QVariant &value,
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    const int &type)
{
    if (type == value.userType())
        return true;
    if (type == 0)
        return false;
    // Locale parsing applies only to text bound for an arithmetic type; the rest, or a null
    // localization, uses Qt's own conversion.
    if (!Shared::Localization::IsArithmeticType(QMetaType::Type(type)) || !localization ||
        value.userType() != QMetaType::QString) {
        return value.convert(type);
    }
    // The default locale wins: if it reads "1,5" as a number, the registered locales are not
    // tried.
    if (AttributeParseInLocale(value, localization->defaultLocale(), type))
        return true;
    for (const QLocale &locale : localization->getRegisteredLocales()) {
        if (AttributeParseInLocale(value, locale, type))
            return true;
    }
    return false;
}

} // namespace Bramlet::AppConfig::Attributes
