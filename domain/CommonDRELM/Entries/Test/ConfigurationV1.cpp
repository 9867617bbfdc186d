/*
 * Registers the test configuration entry and decides whether it is complete enough to use. The
 * references are plain strings kept in the DataEntry base; isValid checks that the required ones
 * are filled in, not that the items they name exist.
 */
#include "CommonDRELM/Entries/Test/ConfigurationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Entries::Test {
namespace {

namespace ConfigurationNames = TestPropertyNames::References;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<ConfigurationV1>
    ConfigurationV1Registration;

} // namespace

ConfigurationV1::ConfigurationV1()
    : DataEntry(Guid(), ConfigurationNames::CableRef, ConfigurationNames::LocationRef,
                ConfigurationNames::CustomerRef, ConfigurationNames::TesterRef,
                ConfigurationNames::ProcedureRef)
{}

bool ConfigurationV1::isValid() const
{
    // An entry still in its default state is rejected before the log call, so untouched
    // configurations leave no message.
    if (isDefault())
        return false;
    const QString cable = value(ConfigurationNames::CableRef);
    const QString location = value(ConfigurationNames::LocationRef);
    const QString tester = value(ConfigurationNames::TesterRef);
    // With cable and location set but the tester empty, the test fails and the entry is logged; an
    // empty customer or procedure does not matter here.
    if (!cable.isEmpty() && !location.isEmpty() && !tester.isEmpty())
        return true;
    // Lists the two optional references too, so that one message shows the whole configuration.
    MODULE_LOG().debug() << "ConfigurationV1::isValid() invalid configuration detected: "
                         << "cable ref=" << cable << ", location ref=" << location
                         << ", customer ref=" << value(ConfigurationNames::CustomerRef)
                         << ", tester ref=" << tester
                         << ", procedure ref=" << value(ConfigurationNames::ProcedureRef);
    return false;
}

QString ConfigurationV1::Category()
{
    return QStringLiteral("drelm_dac_test_config");
}

QString ConfigurationV1::Version()
{
    return QStringLiteral("v1");
}

QString ConfigurationV1::Guid()
{
    return QStringLiteral("{F6D73779-6BF8-1014-BAEB-DDCBC11865E5}");
}

} // namespace CommonDRELM::Entries::Test
