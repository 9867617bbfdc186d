#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Person/PersonPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Person {

// A person, such as the tester who carries out a cable test; every property is a text.
class TRASTOR_EXPORT PersonV1 : public DataEntry
{
public:
    PersonV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    QString name() const { return value(PersonPropertyNames::Name); }
    void setName(const QString &value) { setValue(PersonPropertyNames::Name, value); }
    QString company() const { return value(PersonPropertyNames::Company); }
    void setCompany(const QString &value) { setValue(PersonPropertyNames::Company, value); }
    QString address() const { return value(PersonPropertyNames::Address); }
    void setAddress(const QString &value) { setValue(PersonPropertyNames::Address, value); }
    QString contactDetails() const { return value(PersonPropertyNames::ContactDetails); }
    void setContactDetails(const QString &value)
    {
        setValue(PersonPropertyNames::ContactDetails, value);
    }
};

using PersonV1Ptr = std::shared_ptr<PersonV1>;
using PersonV1ConstPtr = std::shared_ptr<const PersonV1>;

} // namespace CommonDRELM::Entries::Person

Q_DECLARE_METATYPE(CommonDRELM::Entries::Person::PersonV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Person::PersonV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Person::PersonV1ConstPtr)
