#include "CommonDRELM/Entries/Customer/CustomerV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Customer/CustomerPropertyNames.h>

namespace CommonDRELM::Entries::Customer {

CustomerV1::CustomerV1()
    : DataEntry(Guid(), CustomerPropertyNames::Description, CustomerPropertyNames::Company,
                CustomerPropertyNames::Address, CustomerPropertyNames::ContactPerson,
                CustomerPropertyNames::ContactDetails, CustomerPropertyNames::Reference)
{}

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

} // namespace CommonDRELM::Entries::Customer
