/*
 * Forwards the attribute interface to an attribute that it holds weakly, so a reference does not
 * keep the attribute alive. Each forwarded call locks the weak pointer and holds the attribute
 * until it returns. Once the attribute is gone, reads, writes and queries give false, empty
 * results or NoAccess, while isExpired, isDeleteFlagSet and markDeleted give true, as for a
 * deleted attribute. Reads go through m_readable and value writes through m_writable.
 */
#include "AttributeReference.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>
#include <Bramlet/Core/CoreLocalizationInterface.h>

#include <Shared/Localization/LocalizationInterface.h>

namespace Bramlet::AppConfig::Attributes {

AttributeReference::AttributeReference(const Attribute::WeakPtr &attribute,
                                       const LocalizationWeakPtr &localization)
    : m_writable(attribute), m_readable(attribute.lock()), m_localization(localization)
{}

// m_writable stays empty, so writeValue and writeStampedValue fail even while the attribute lives
// and can be read.
AttributeReference::AttributeReference(const Attribute::ConstWeakPtr &attribute,
                                       const LocalizationWeakPtr &localization)
    : m_readable(attribute), m_localization(localization)
{}

AttributeReference::~AttributeReference() = default;

// getName and getPath are not const in Attribute, so the const is cast away to reach them, and the
// validations, from either kind of reference. Value writes must keep to m_writable, or a reference
// made from a const pointer could write.
Attribute::Ptr AttributeReference::containerSide() const
{
    return std::const_pointer_cast<Attribute>(m_readable.lock());
}

bool AttributeReference::isDeleteFlagSet() const
{
    const auto attribute = m_readable.lock();
    return !attribute || attribute->isDeleteFlagSet();
}

bool AttributeReference::isLocked() const
{
    const auto attribute = m_readable.lock();
    return attribute && attribute->isLocked();
}

bool AttributeReference::isValid() const
{
    const auto attribute = m_readable.lock();
    return attribute && attribute->isValid();
}

// Type 0 asks for no conversion. With a core localization a text is read by locale; without one,
// or once it is gone, QVariant converts by itself: the text 42 becomes the int 42, but 1,5 as a
// double fails, since that conversion takes a point as decimal sign.
bool ConvertReadValue(QVariant &value, const AttributeReference::LocalizationWeakPtr &localization,
                      const int &userType)
{
    if (userType == 0 || value.userType() == userType)
        return true;
    const auto held = localization.lock();
    if (std::dynamic_pointer_cast<Core::CoreLocalizationInterface>(held))
        return ConvertLocalizedValue(value, held, userType);
    return value.convert(userType);
}

bool AttributeReference::readValue(QVariant &value, const int &userType) const
{
    const auto attribute = m_readable.lock();
    // Reads with type 0 to get the value unconverted, then converts with the reference's own
    // localization. A failed conversion makes the whole read false, although value may have been
    // changed by then.
    return attribute && attribute->readValue(value, 0) &&
           ConvertReadValue(value, m_localization, userType);
}

bool AttributeReference::readLocalizedValue(
    QVariant &value, const std::shared_ptr<Core::CoreLocalizationInterface> &localization,
    const int &userType) const
{
    const auto attribute = m_readable.lock();
    return attribute && attribute->readLocalizedValue(value, localization, userType);
}

QString AttributeReference::getName()
{
    const auto attribute = containerSide();
    return attribute ? attribute->getName() : QString();
}

QString AttributeReference::getPath()
{
    const auto attribute = containerSide();
    return attribute ? attribute->getPath() : QString();
}

int AttributeReference::getAccessMode() const
{
    const auto attribute = m_readable.lock();
    return attribute ? attribute->getAccessMode() : NoAccess;
}

bool AttributeReference::markDeleted()
{
    const auto attribute = m_writable.lock();
    return !attribute || attribute->markDeleted();
}

QList<std::shared_ptr<Validation::AttributeValidationInterface>>
AttributeReference::getValidations()
{
    const auto attribute = containerSide();
    return attribute ? attribute->getValidations()
                     : QList<std::shared_ptr<Validation::AttributeValidationInterface>>();
}

QStringList AttributeReference::getValidationNames()
{
    const auto attribute = containerSide();
    return attribute ? attribute->getValidationNames() : QStringList();
}

bool AttributeReference::addValidation(
    const std::shared_ptr<Validation::AttributeValidationInterface> &validation)
{
    const auto attribute = containerSide();
    return attribute && attribute->addValidation(validation);
}

bool AttributeReference::hasValidation(const QString &name)
{
    const auto attribute = containerSide();
    return attribute && attribute->hasValidation(name);
}

bool AttributeReference::removeValidation(const QString &name)
{
    const auto attribute = containerSide();
    return attribute && attribute->removeValidation(name);
}

bool AttributeReference::isExpired() const
{
    // True is final, but false can be outdated at once, so the other methods lock the pointer
    // themselves instead of asking here first.
    return m_readable.expired();
}

bool AttributeReference::writeValue(const QVariant &value)
{
    const auto attribute = m_writable.lock();
    return attribute && attribute->writeValue(value);
}

bool AttributeReference::writeStampedValue(const QVariant &value, QVariant &stored, quint64 &serial)
{
    const auto attribute = m_writable.lock();
    // When the attribute is gone, stored and serial are left untouched.
    return attribute && attribute->writeStampedValue(value, stored, serial);
}

} // namespace Bramlet::AppConfig::Attributes
