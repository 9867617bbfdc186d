#include "CommonDRELM/Entries/Person/PersonV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Person {

PersonV1::PersonV1()
    : DataEntry(Guid(), {{QStringLiteral("Name"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Company"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Address"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("ContactDetails"), QString(), true, QIcon(), QString()}})
{
    customize(QStringLiteral("Name"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/name.png")),
              [] { return QObject::tr("Name", "Person"); });
    customize(QStringLiteral("Company"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/company.png")),
              [] { return QObject::tr("Company"); });
    customize(QStringLiteral("Address"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Person/address.png")),
              [] { return QObject::tr("Address"); });
    customize(QStringLiteral("ContactDetails"),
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

} // namespace CommonDRELM::Entries::Person
