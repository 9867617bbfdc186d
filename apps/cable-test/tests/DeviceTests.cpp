#include "PellwickTestSupport.h"

#include <Devices/Device.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace PellwickTests {
namespace {

using Devices::ExecutionRole;

// An execution that writes what happens to it into a shared journal; it runs nothing.
class JournalExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
public:
    JournalExecution(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &name, QStringList *journal)
        : SequenceExecutionProvider(context, QStringLiteral("pellwick_tests"), name)
        , m_name(name)
        , m_journal(journal)
    {
        m_journal->append(QStringLiteral("make ") + m_name);
    }
    ~JournalExecution() override { m_journal->append(QStringLiteral("gone ") + m_name); }

    void startExecution() override { m_journal->append(QStringLiteral("start ") + m_name); }
    void abortExecution() override { m_journal->append(QStringLiteral("abort ") + m_name); }

protected:
    bool initializeExecutionContext() override { return false; }

private:
    QString m_name;
    QStringList *m_journal;
};

class DeviceExecutions : public PellwickTest
{
protected:
    Devices::ExecutionCreator journalCreator()
    {
        return [this](const ExecutionRole &role,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext)
                   -> std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider> {
            static const QStringList names{"keep_alive", "global", "raw_data", "test_config"};
            EXPECT_EQ(AppConfig()->getPathFromPathElements(
                          deviceContext->getGuiContextByType(Shared::GuiContexts::Modules)),
                      modulesPath({"dac", "devices", "DAC-7"}));
            return std::make_unique<JournalExecution>(deviceContext, names.at(int(role)), &journal);
        };
    }
    QString devicePath(const QStringList &elements) const
    {
        return modulesPath(QStringList{"dac", "devices", "DAC-7"} + elements);
    }

    QStringList journal;
};

TEST_F(DeviceExecutions, BindingMakesTheDefaultsAndTheFourExecutions)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator());
    device->bindConnection(QStringLiteral("c7"));

    EXPECT_EQ(journal,
              (QStringList{"make keep_alive", "make global", "make raw_data", "make test_config"}))
        << "no connection: nothing started";
    EXPECT_EQ(Read(devicePath({"connection"})).toString(),
              modulesPath({"drelm", "connections", "c7"}));
    EXPECT_EQ(Read(devicePath({"request_response_provider"}))
                  .value<CommonDRELM::Devices::DeviceRequestResponseProviderPtr>(),
              device->getRequestResponseProvider());
    for (auto tdr = Devices::Device::TdrDefaults().cbegin();
         tdr != Devices::Device::TdrDefaults().cend(); ++tdr)
        EXPECT_EQ(Read(devicePath({"tdr", tdr.key()})), tdr.value()) << tdr.key().toStdString();
    EXPECT_EQ(Read(devicePath({"cable_core_name"})).toString(), QStringLiteral("L1"));
    EXPECT_EQ(Read(devicePath({"cal_attenuator_index"})).toInt(), 15);

    journal.clear();
    Q_EMIT device->getRequestResponseProvider()->parameterInitialized(QStringLiteral("any"));
    EXPECT_EQ(journal, (QStringList{"start global", "start raw_data", "start test_config"}))
        << "the keep-alive execution starts itself";
}

// Two connections in a row: the first set is aborted and gone before the second is made, so two
// executions never drive one test set; a disconnection aborts and releases them.
TEST_F(DeviceExecutions, ReplacedExecutionsAreAbortedAndGoneBeforeTheirSuccessors)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator());
    device->bindConnection(QStringLiteral("c7"));
    const auto provider = device->getRequestResponseProvider();

    journal.clear();
    Q_EMIT provider->deviceConnected();
    EXPECT_EQ(journal, (QStringList{"abort test_config", "gone test_config", "abort raw_data",
                                    "gone raw_data", "abort global", "gone global",
                                    "abort keep_alive", "gone keep_alive", "make keep_alive",
                                    "make global", "make raw_data", "make test_config"}));

    journal.clear();
    Q_EMIT provider->parameterInitialized(QString());
    EXPECT_EQ(journal, (QStringList{"start global", "start raw_data", "start test_config"}))
        << "each execution is started once";

    journal.clear();
    Q_EMIT provider->deviceDisconnected();
    EXPECT_EQ(journal, (QStringList{"abort test_config", "gone test_config", "abort raw_data",
                                    "gone raw_data", "abort global", "gone global",
                                    "abort keep_alive", "gone keep_alive"}));
    EXPECT_FALSE(device->getExecution(ExecutionRole::KeepAlive));
    EXPECT_FALSE(provider->hasRequestPendingForParameter(QStringLiteral("start_acquisition")));
    EXPECT_EQ(provider->getResponseForParameter(QStringLiteral("start_acquisition")),
              QVariant(false))
        << "a waiting acquisition request is released with false";

    journal.clear();
    Q_EMIT provider->parameterInitialized(QString());
    EXPECT_TRUE(journal.isEmpty()) << "released executions are not started";
}

TEST_F(DeviceExecutions, PublishedDeviceIsFoundUntilItIsGone)
{
    qRegisterMetaType<Devices::DeviceWeakPtr>("Devices::DeviceWeakPtr");
    auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"));
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), devicePath({}),
                                         QVariant::fromValue(Devices::DeviceWeakPtr(device))));
    EXPECT_EQ(Devices::utils::GetDevice(devicePath({})), device);
    EXPECT_FALSE(Devices::utils::GetDevice(devicePath({"missing"})));
    device.reset();
    EXPECT_FALSE(Devices::utils::GetDevice(devicePath({})));
}

} // namespace
} // namespace PellwickTests
