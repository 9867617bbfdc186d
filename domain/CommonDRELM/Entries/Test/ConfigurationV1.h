/*
 * Declares the entry that ties a test to its cable, location, customer, tester and procedure.
 * Every accessor reads or writes a string property of the DataEntry base through a typed key, so
 * the class holds references and not the items themselves. The setters accept any text, empty
 * included; completeness is judged later by isValid.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The catalogue items a test was made with, each as a text reference.
class TRASTOR_EXPORT ConfigurationV1 : public DataEntry
{
public:
    // Sets no reference, so a new configuration is not valid until at least cable, location and
    // tester have been filled in.
    ConfigurationV1();

    // Cable, location and tester referenced; customer and procedure may be missing. An
    // incomplete configuration is logged at debug level.
    bool isValid() const override;

    static QString Category();
    static QString Version();
    static QString Guid();

    QString cableRef() const { return value(TestPropertyNames::References::CableRef); }
    void setCableRef(const QString &value)
    {
        setValue(TestPropertyNames::References::CableRef, value);
    }
    QString locationRef() const { return value(TestPropertyNames::References::LocationRef); }
    void setLocationRef(const QString &value)
    {
        setValue(TestPropertyNames::References::LocationRef, value);
    }
    // One of the two references that isValid does not require; an empty text means that no
    // customer is given.
    QString customerRef() const { return value(TestPropertyNames::References::CustomerRef); }
    void setCustomerRef(const QString &value)
    {
        setValue(TestPropertyNames::References::CustomerRef, value);
    }
    QString testerRef() const { return value(TestPropertyNames::References::TesterRef); }
    void setTesterRef(const QString &value)
    {
        setValue(TestPropertyNames::References::TesterRef, value);
    }
    // May stay empty like the customer, so a reader has to be ready for a test without a
    // procedure.
    QString procedureRef() const { return value(TestPropertyNames::References::ProcedureRef); }
    void setProcedureRef(const QString &value)
    {
        setValue(TestPropertyNames::References::ProcedureRef, value);
    }
};

using ConfigurationV1Ptr = std::shared_ptr<ConfigurationV1>;
using ConfigurationV1ConstPtr = std::shared_ptr<const ConfigurationV1>;

} // namespace CommonDRELM::Entries::Test

// Needed for carrying the entry or its shared pointers in a QVariant.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ConfigurationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ConfigurationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ConfigurationV1ConstPtr)
