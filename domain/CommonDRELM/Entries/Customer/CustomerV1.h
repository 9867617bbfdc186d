#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Customer/CustomerPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Customer {

// The customer for whom a cable test is made; every property is a text.
class TRASTOR_EXPORT CustomerV1 : public DataEntry
{
public:
    CustomerV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    QString description() const { return value(CustomerPropertyNames::Description); }
    void setDescription(const QString &value)
    {
        setValue(CustomerPropertyNames::Description, value);
    }
    QString company() const { return value(CustomerPropertyNames::Company); }
    void setCompany(const QString &value) { setValue(CustomerPropertyNames::Company, value); }
    QString address() const { return value(CustomerPropertyNames::Address); }
    void setAddress(const QString &value) { setValue(CustomerPropertyNames::Address, value); }
    QString contactPerson() const { return value(CustomerPropertyNames::ContactPerson); }
    void setContactPerson(const QString &value)
    {
        setValue(CustomerPropertyNames::ContactPerson, value);
    }
    QString contactDetails() const { return value(CustomerPropertyNames::ContactDetails); }
    void setContactDetails(const QString &value)
    {
        setValue(CustomerPropertyNames::ContactDetails, value);
    }
    QString reference() const { return value(CustomerPropertyNames::Reference); }
    void setReference(const QString &value) { setValue(CustomerPropertyNames::Reference, value); }
};

using CustomerV1Ptr = std::shared_ptr<CustomerV1>;
using CustomerV1ConstPtr = std::shared_ptr<const CustomerV1>;

} // namespace CommonDRELM::Entries::Customer

Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1ConstPtr)
