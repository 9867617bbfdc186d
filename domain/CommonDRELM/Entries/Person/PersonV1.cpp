#include "CommonDRELM/Entries/Person/PersonV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Person/PersonPropertyNames.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Person {

PersonV1::PersonV1()
    : DataEntry(Guid(),
                {{PersonPropertyNames::Name, QString(), true, QIcon(), QString()},
                 {PersonPropertyNames::Company, QString(), true, QIcon(), QString()},
                 {PersonPropertyNames::Address, QString(), true, QIcon(), QString()},
                 {PersonPropertyNames::ContactDetails, QString(), true, QIcon(), QString()}})
{
    customize(PersonPropertyNames::Name,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/name.png")),
              [] { return QObject::tr("Name", "Person"); });
    customize(PersonPropertyNames::Company,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/company.png")),
              [] { return QObject::tr("Company"); });
    customize(PersonPropertyNames::Address,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/address.png")),
              [] { return QObject::tr("Address"); });
    customize(PersonPropertyNames::ContactDetails,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/contact_details.png")),
              [] { return QObject::tr("Contact details"); });
}

PersonV1::PersonV1(const PersonV1 &other) = default;

PersonV1 &PersonV1::operator=(const PersonV1 &other) = default;

PersonV1::~PersonV1() = default;

QString PersonV1::Category()
{
    return QStringLiteral("drelm_person");
}

QString PersonV1::Guid()
{
    return QStringLiteral("{0F725564-6BF6-1014-9A12-C19414A04EF6}");
}

QString PersonV1::Version()
{
    return QStringLiteral("v1");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<PersonV1> PersonV1Registration;
} // namespace

QString PersonV1::name() const
{
    return value(PersonPropertyNames::Name);
}

void PersonV1::setName(const QString &value)
{
    setValue(PersonPropertyNames::Name, value);
}

QString PersonV1::company() const
{
    return value(PersonPropertyNames::Company);
}

void PersonV1::setCompany(const QString &value)
{
    setValue(PersonPropertyNames::Company, value);
}

QString PersonV1::address() const
{
    return value(PersonPropertyNames::Address);
}

void PersonV1::setAddress(const QString &value)
{
    setValue(PersonPropertyNames::Address, value);
}

QString PersonV1::contactDetails() const
{
    return value(PersonPropertyNames::ContactDetails);
}

void PersonV1::setContactDetails(const QString &value)
{
    setValue(PersonPropertyNames::ContactDetails, value);
}

} // namespace CommonDRELM::Entries::Person
