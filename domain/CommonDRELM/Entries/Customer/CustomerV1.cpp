#include "CommonDRELM/Entries/Customer/CustomerV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Customer {

CustomerV1::CustomerV1()
    : DataEntry(Guid(), {{QStringLiteral("Description"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Company"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Address"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("ContactPerson"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("ContactDetails"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Reference"), QString(), true, QIcon(), QString()}})
{
    customize(QStringLiteral("Description"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/description.png")),
              [] { return QObject::tr("Description"); });
    customize(QStringLiteral("Company"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/company.png")),
              [] { return QObject::tr("Company"); });
    customize(QStringLiteral("Address"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/address.png")),
              [] { return QObject::tr("Address"); });
    customize(QStringLiteral("ContactPerson"), QIcon(),
              [] { return QObject::tr("Contact Person"); });
    customize(QStringLiteral("ContactDetails"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Customer/contact_details.png")),
              [] { return QObject::tr("Contact details"); });
    customize(QStringLiteral("Reference"), QIcon(), [] { return QObject::tr("Reference"); });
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

} // namespace CommonDRELM::Entries::Customer
