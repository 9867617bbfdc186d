#include "CommonDRELM/Entries/Customer/CustomerV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Customer/CustomerPropertyNames.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Customer {

CustomerV1::CustomerV1()
    : DataEntry(Guid(),
                {{CustomerPropertyNames::Description, QString(), true, QIcon(), QString()},
                 {CustomerPropertyNames::Company, QString(), true, QIcon(), QString()},
                 {CustomerPropertyNames::Address, QString(), true, QIcon(), QString()},
                 {CustomerPropertyNames::ContactPerson, QString(), true, QIcon(), QString()},
                 {CustomerPropertyNames::ContactDetails, QString(), true, QIcon(), QString()},
                 {CustomerPropertyNames::Reference, QString(), true, QIcon(), QString()}})
{
    customize(CustomerPropertyNames::Description,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/description.png")),
              [] { return QObject::tr("Description"); });
    customize(CustomerPropertyNames::Company,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/company.png")),
              [] { return QObject::tr("Company"); });
    customize(CustomerPropertyNames::Address,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/address.png")),
              [] { return QObject::tr("Address"); });
    customize(CustomerPropertyNames::ContactPerson, QIcon(),
              [] { return QObject::tr("Contact Person"); });
    customize(CustomerPropertyNames::ContactDetails,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/contact_details.png")),
              [] { return QObject::tr("Contact details"); });
    customize(CustomerPropertyNames::Reference, QIcon(), [] { return QObject::tr("Reference"); });
}

CustomerV1::CustomerV1(const CustomerV1 &other) = default;

CustomerV1 &CustomerV1::operator=(const CustomerV1 &other) = default;

CustomerV1::~CustomerV1() = default;

QString CustomerV1::Category()
{
    return QStringLiteral("drelm_customer");
}

QString CustomerV1::Guid()
{
    return QStringLiteral("{CD18AE4F-6BF5-1014-AF38-058014A04EF6}");
}

QString CustomerV1::Version()
{
    return QStringLiteral("v1");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<CustomerV1> CustomerV1Registration;
} // namespace

QString CustomerV1::description() const
{
    return value(CustomerPropertyNames::Description);
}

void CustomerV1::setDescription(const QString &value)
{
    setValue(CustomerPropertyNames::Description, value);
}

QString CustomerV1::company() const
{
    return value(CustomerPropertyNames::Company);
}

void CustomerV1::setCompany(const QString &value)
{
    setValue(CustomerPropertyNames::Company, value);
}

QString CustomerV1::address() const
{
    return value(CustomerPropertyNames::Address);
}

void CustomerV1::setAddress(const QString &value)
{
    setValue(CustomerPropertyNames::Address, value);
}

QString CustomerV1::contactPerson() const
{
    return value(CustomerPropertyNames::ContactPerson);
}

void CustomerV1::setContactPerson(const QString &value)
{
    setValue(CustomerPropertyNames::ContactPerson, value);
}

QString CustomerV1::contactDetails() const
{
    return value(CustomerPropertyNames::ContactDetails);
}

void CustomerV1::setContactDetails(const QString &value)
{
    setValue(CustomerPropertyNames::ContactDetails, value);
}

QString CustomerV1::reference() const
{
    return value(CustomerPropertyNames::Reference);
}

void CustomerV1::setReference(const QString &value)
{
    setValue(CustomerPropertyNames::Reference, value);
}

} // namespace CommonDRELM::Entries::Customer
