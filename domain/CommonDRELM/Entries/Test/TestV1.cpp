#include "CommonDRELM/Entries/Test/TestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Test {
namespace {

// The held entry, its conversion, or a new one for a value that converts to none.
template<typename T> T TestNestedEntry(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    if (value.canConvert<T>())
        return value.value<T>();
    return T();
}

} // namespace

// The icons are the cable-test module's; they resolve where its resources are loaded.
TestV1::TestV1()
    : DataEntry(Guid(), TestPropertyNames::MetaData, TestPropertyNames::Configuration,
                TestPropertyNames::UsedDevices, TestPropertyNames::MeasureMode)
{}

bool TestV1::isValid() const
{
    if (isDefault())
        return false;
    const bool metaData =
        TestNestedEntry<MetaInformationV1>(variant(TestPropertyNames::MetaData)).isValid();
    const bool configuration =
        TestNestedEntry<ConfigurationV1>(variant(TestPropertyNames::Configuration)).isValid();
    const bool devices = !value(TestPropertyNames::UsedDevices).isEmpty();
    const bool mode = !value(TestPropertyNames::MeasureMode).isEmpty();
    return metaData && configuration && devices && mode;
}

QString TestV1::Category()
{
    return QStringLiteral("drelm_dac_test_complete");
}

QString TestV1::Version()
{
    return QStringLiteral("v1");
}

QString TestV1::Guid()
{
    return QStringLiteral("{8F8467BF-6BF9-1014-B994-71C5C11865E5}");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<TestV1> TestV1Registration;
} // namespace

MetaInformationV1 TestV1::metaData() const
{
    return value(TestPropertyNames::MetaData);
}

void TestV1::setMetaData(const MetaInformationV1 &value)
{
    setValue(TestPropertyNames::MetaData, value);
}

ConfigurationV1 TestV1::configuration() const
{
    return value(TestPropertyNames::Configuration);
}

void TestV1::setConfiguration(const ConfigurationV1 &value)
{
    setValue(TestPropertyNames::Configuration, value);
}

} // namespace CommonDRELM::Entries::Test
