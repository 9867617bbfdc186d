#include "CommonDRELM/Entries/Test/ConfigurationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <Shared/Logging/Log.h>

#include <QIcon>

namespace CommonDRELM::Entries::Test {
namespace {

const QString ConfigurationCableRef = QStringLiteral("CableRef");
const QString ConfigurationLocationRef = QStringLiteral("LocationRef");
const QString ConfigurationCustomerRef = QStringLiteral("CustomerRef");
const QString ConfigurationTesterRef = QStringLiteral("TesterRef");
const QString ConfigurationProcedureRef = QStringLiteral("ProcedureRef");

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<ConfigurationV1>
    ConfigurationV1Registration;

} // namespace

ConfigurationV1::ConfigurationV1()
    : DataEntry(Guid(),
                {{ConfigurationCableRef, QStringLiteral(""), false, QIcon(), QString()},
                 {ConfigurationLocationRef, QStringLiteral(""), false, QIcon(), QString()},
                 {ConfigurationCustomerRef, QStringLiteral(""), false, QIcon(), QString()},
                 {ConfigurationTesterRef, QStringLiteral(""), false, QIcon(), QString()},
                 {ConfigurationProcedureRef, QStringLiteral(""), false, QIcon(), QString()}})
{}

ConfigurationV1::ConfigurationV1(const ConfigurationV1 &other) = default;

ConfigurationV1 &ConfigurationV1::operator=(const ConfigurationV1 &other) = default;

ConfigurationV1::~ConfigurationV1() = default;

bool ConfigurationV1::isValid() const
{
    if (isDefault())
        return false;
    const QString cable = get(ConfigurationCableRef).toString();
    const QString location = get(ConfigurationLocationRef).toString();
    const QString tester = get(ConfigurationTesterRef).toString();
    if (!cable.isEmpty() && !location.isEmpty() && !tester.isEmpty())
        return true;
    MODULE_LOG().debug() << "ConfigurationV1::isValid() invalid configuration detected: "
                         << "cable ref=" << cable << ", location ref=" << location
                         << ", customer ref=" << get(ConfigurationCustomerRef).toString()
                         << ", tester ref=" << tester
                         << ", procedure ref=" << get(ConfigurationProcedureRef).toString();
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
