#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Customer {

// The customer for whom a cable test is made; every property is a text.
class TRASTOR_EXPORT CustomerV1 : public DataEntry
{
public:
    CustomerV1();
    CustomerV1(const CustomerV1 &other);
    CustomerV1 &operator=(const CustomerV1 &other);
    ~CustomerV1() override;

    static QString Category();
    static QString Guid();
    static QString Version();

    QString description() const;
    void setDescription(const QString &value);
    QString company() const;
    void setCompany(const QString &value);
    QString address() const;
    void setAddress(const QString &value);
    QString contactPerson() const;
    void setContactPerson(const QString &value);
    QString contactDetails() const;
    void setContactDetails(const QString &value);
    QString reference() const;
    void setReference(const QString &value);
};

using CustomerV1Ptr = std::shared_ptr<CustomerV1>;
using CustomerV1ConstPtr = std::shared_ptr<const CustomerV1>;

} // namespace CommonDRELM::Entries::Customer

Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Customer::CustomerV1ConstPtr)
