// The meta types of the device protocol module are registered when it loads, under the names its
// queued signals use.
#include <QMetaType>

#include <gtest/gtest.h>

namespace TolvekTests {
namespace {

TEST(TolvekMetaTypes, SignalTypesAreRegisteredWhenTheModuleLoads)
{
    for (const char *name :
         {"DacDeviceControlPtr", "Shared::Communication::Connections::ConnectionPtr",
          "Shared::Communication::Protocols::ProtocolPtr",
          "CommonDRELM::ConnectionDisconnectReasons"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
}

} // namespace
} // namespace TolvekTests
