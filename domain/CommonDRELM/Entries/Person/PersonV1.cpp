#include "CommonDRELM/Entries/Person/PersonV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Person/PersonPropertyNames.h>

namespace CommonDRELM::Entries::Person {

PersonV1::PersonV1()
    : DataEntry(Guid(), PersonPropertyNames::Name, PersonPropertyNames::Company,
                PersonPropertyNames::Address, PersonPropertyNames::ContactDetails)
{}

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

} // namespace CommonDRELM::Entries::Person
