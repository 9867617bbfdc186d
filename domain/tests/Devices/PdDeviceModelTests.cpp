// PD channel context visitors and the PD device model on a fake remote parameter tree.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Devices/PdDevice.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>

#include <Shared/Layout/Orientation.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include "Testing/LogCapture.h"

#include <QJsonObject>

namespace PdDeviceModelTests {
namespace {

using CommonDRELM::Devices::PdDevice;
using CommonDRELM::Devices::PdDeviceChannelContextVisitor;
using CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor;
using CommonDRELM::Devices::PdDeviceContextVisitor;
using CommonDRELM::Devices::Channels::ChannelInformation;
using Shared::GuiContexts::Modules;
using TrastorTests::JoinPath;
using TrastorTests::ReadAttribute;
using TrastorTests::WriteAttribute;

int AccessModeOf(const QString &path)
{
    const auto attribute =
        TrastorTests::AppConfig()->getAttributesQueryInterface()->getAttribute(path);
    return attribute ? attribute->getAccessMode() : -1;
}

class PdDeviceModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        context = TrastorTests::NewModulesContext(QStringLiteral("pd_model"));
        remote = JoinPath({QStringLiteral("trastor_pd_remote"), Testing::UniqueName("device")});
    }

    QString modules(const QStringList &elements) const
    {
        return TrastorTests::ModulesPath(context, elements);
    }
    QString remotePath(const QStringList &elements) const
    {
        return JoinPath(QStringList{remote} + elements);
    }
    // Every device, read-only and channel parameter of the listed channels, except the skipped.
    void publishRemoteTree(const QList<int> &channels, const QStringList &skipped)
    {
        const auto publish = [&](const QStringList &elements) {
            if (!skipped.contains(elements.join('/'))) {
                ASSERT_TRUE(TrastorTests::CreateAttribute(remotePath(elements),
                                                          elements.join('/') + "-value"));
            }
        };
        for (const QStringList &elements :
             CommonDRELM::Devices::GetRequiredPdDeviceParameterList() +
                 CommonDRELM::Devices::GetRequiredPdDeviceReadOnlyParameterList())
            publish(elements);
        for (const int channel : channels) {
            for (const QStringList &elements :
                 CommonDRELM::Devices::GetRequiredPdChannelParameterList())
                publish(QStringList{"channels", QString::number(channel)} + elements);
        }
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString remote;
};

TEST_F(PdDeviceModel, ChannelVisitorsAddChannelsAndIndexBelowTheirDeviceNode)
{
    const PdDeviceChannelContextVisitor channel(context, QStringLiteral("A1"), 2u);
    const PdDeviceChannelEvaluationContextVisitor evaluation(context, QStringLiteral("A1"), 2u);
    EXPECT_EQ(channel.getChannelContext(Modules),
              modules({"pd", "devices", "A1", "channels", "2"}));
    EXPECT_EQ(evaluation.getChannelContext(Modules),
              modules({"pd", "evaluation", "devices", "A1", "channels", "2"}));
    EXPECT_EQ(channel.getChannelContextPath(Modules, "enabled"),
              modules({"pd", "devices", "A1", "channels", "2", "enabled"}));
    EXPECT_EQ(evaluation.getChannelContextPath(Modules, QStringLiteral("x")),
              modules({"pd", "evaluation", "devices", "A1", "channels", "2", "x"}));
    EXPECT_EQ(channel.getChannelContext(Shared::GuiContexts::Settings),
              JoinPath(context->getGuiContextByType(Shared::GuiContexts::Settings)));

    const PdDeviceChannelContextVisitor copy(channel);
    EXPECT_EQ(copy.getChannelContext(), channel.getChannelContext());
    EXPECT_EQ(copy.getChannelIndex(), 2u);
    const ChannelInformation information(5);
    EXPECT_EQ(PdDeviceChannelEvaluationContextVisitor(context, "A1", information).getChannelIndex(),
              5u);
}

TEST_F(PdDeviceModel, LayoutOptionsNameDeviceAndChannelWithChannelZeroAsFallback)
{
    const struct
    {
        const char *name;
        QJsonObject options;
        QString identification;
        unsigned int index;
    } cases[] = {
        {"both options", {{"device", "B7"}, {"channel", "3"}}, "B7", 3},
        {"index not a number", {{"device", "B7"}, {"channel", "three"}}, "B7", 0},
        {"index missing", {{"device", "B7"}}, "B7", 0},
        {"identification missing", {{"channel", "4"}}, QString(), 4},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto orientation = TrastorTests::OrientationWithOptions(row.options);
        const PdDeviceChannelContextVisitor channel(context, orientation, "device", "channel");
        const PdDeviceChannelEvaluationContextVisitor evaluation(context, orientation, "device",
                                                                 "channel");
        for (const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor *visitor :
             {static_cast<const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor *>(&channel),
              static_cast<const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor *>(
                  &evaluation)})
            EXPECT_EQ(visitor->getDeviceIdentification(), row.identification);
        EXPECT_EQ(channel.getChannelIndex(), row.index);
        EXPECT_EQ(evaluation.getChannelIndex(), row.index);
        EXPECT_EQ(
            channel.getChannelContext(Modules),
            modules({"pd", "devices", row.identification, "channels", QString::number(row.index)}));
    }
}

TEST_F(PdDeviceModel, SerialNumberOfDeviceIsItsAttributeAndOfChannelItsIdentification)
{
    const PdDeviceContextVisitor device(context, QStringLiteral("A1"));
    const PdDeviceChannelContextVisitor channel(context, QStringLiteral("A1"), 0u);
    EXPECT_EQ(device.getSerialNumber(), QString());
    ASSERT_TRUE(TrastorTests::CreateAttribute(modules({"pd", "devices", "A1", "serial_number"}),
                                              QStringLiteral("SN-42")));
    EXPECT_EQ(device.getSerialNumber(), QStringLiteral("SN-42"));
    EXPECT_EQ(channel.getSerialNumber(), QStringLiteral("A1"));
}

TEST_F(PdDeviceModel, LinkedParametersFollowTheRemoteTreeBothWays)
{
    publishRemoteTree({2, 5},
                      {QStringLiteral("temperature"), QStringLiteral("channels/5/trigger_level")});
    ASSERT_TRUE(TrastorTests::CreateAttribute(modules({"drelm", "connections", "C1", "series"}),
                                              QStringLiteral("pd_replay_legacy")));
    PdDevice device(context, QStringLiteral("A1"), remote,
                    {ChannelInformation(2), ChannelInformation(5)});
    EXPECT_FALSE(device.isReplayDevice());
    // Before initialize only the channel descriptions exist; they are created at any point, so
    // the constructor may return before they are stored.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(
                   modules({"pd", "devices", "A1", "channels", "5", "channel_information"})) ==
               QVariant(ChannelInformation(5).getChannelInformationString());
    }));
    EXPECT_FALSE(ReadAttribute(modules({"pd", "devices", "A1", "serial_number"})).isValid());

    Testing::LogCapture capture;
    device.initialize(QStringLiteral("C1"));

    EXPECT_TRUE(device.isReplayDevice());
    EXPECT_EQ(ReadAttribute(modules({"pd", "devices", "A1", "is_replay_device"})), QVariant(true));
    EXPECT_EQ(ReadAttribute(modules({"pd", "evaluation", "devices", "A1", "is_replay_device"})),
              QVariant(true));
    EXPECT_EQ(ReadAttribute(modules({"pd", "devices", "A1", "connection"})),
              QVariant(modules({"drelm", "connections", "C1"})));

    // Exactly the two missing parameters are reported, each by its owner.
    QStringList warnings;
    for (const auto &message : capture.messages()) {
        if (message.text.contains(QStringLiteral("is not available")))
            warnings << message.text;
    }
    EXPECT_EQ(warnings,
              QStringList({"PdDevice::initialize() remote path='" + remotePath({"temperature"}) +
                               "' is not available, discard creating attribute link to local "
                               "path='" +
                               modules({"pd", "devices", "A1", "temperature"}) + "'",
                           "PdDeviceChannel::installParameters() remote path='" +
                               remotePath({"channels", "5", "trigger_level"}) +
                               "' is not available, discard creating attribute link to local "
                               "path='" +
                               modules({"pd", "devices", "A1", "channels", "5", "trigger_level"}) +
                               "'"}));
    EXPECT_FALSE(TrastorTests::AttributeExists(modules({"pd", "devices", "A1", "temperature"})));

    // Local names read the remote values, device, read-only and channel alike.
    EXPECT_EQ(device.getSerialNumber(), QStringLiteral("serial_number-value"));
    EXPECT_EQ(ReadAttribute(modules(
                  {"pd", "devices", "A1", "tv_channel", "calibration", "calibration_target"})),
              QVariant("tv_channel/calibration/calibration_target-value"));
    EXPECT_EQ(ReadAttribute(modules({"pd", "devices", "A1", "enabled_voltage_channels"})),
              QVariant("enabled_voltage_channels-value"));
    EXPECT_EQ(ReadAttribute(
                  modules({"pd", "devices", "A1", "channels", "2", "pd_calibration", "status"})),
              QVariant("channels/2/pd_calibration/status-value"));

    // Remote changes show locally; local writes reach the remote tree.
    const QString localActive = modules({"pd", "devices", "A1", "active"});
    EXPECT_TRUE(WriteAttribute(remotePath({"active"}), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(localActive) == QVariant(true); }));
    WriteAttribute(modules({"pd", "devices", "A1", "channels", "5", "enabled"}), false);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(remotePath({"channels", "5", "enabled"})) == QVariant(false);
    }));

    // Read-only hardware values are linked for reading only.
    EXPECT_EQ(AccessModeOf(modules({"pd", "devices", "A1", "hardware", "FirmwareVersion"})),
              int(Bramlet::AppConfig::ReadAccess));
    EXPECT_EQ(AccessModeOf(modules({"pd", "devices", "A1", "min_max_gain_index"})),
              int(Bramlet::AppConfig::ReadWriteAccess));
    EXPECT_EQ(
        AccessModeOf(modules({"pd", "devices", "A1", "channels", "2", "channel_information"})),
        int(Bramlet::AppConfig::ReadAccess));
}

TEST_F(PdDeviceModel, OnlyReplaySeriesMakeAReplayDevice)
{
    const struct
    {
        const char *series;
        bool replay;
    } cases[] = {{"pd_replay", true}, {"pd_replay_legacy", true}, {"pd", false}, {nullptr, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.series ? row.series : "no series");
        const QString connection = Testing::UniqueName("connection");
        if (row.series) {
            ASSERT_TRUE(TrastorTests::CreateAttribute(
                modules({"drelm", "connections", connection, "series"}),
                QString::fromLatin1(row.series)));
        }
        const QString identification = Testing::UniqueName("device");
        Testing::LogCapture quiet;
        PdDevice device(context, identification, remote, {});
        device.initialize(connection);
        EXPECT_EQ(device.isReplayDevice(), row.replay);
        EXPECT_EQ(ReadAttribute(modules({"pd", "devices", identification, "is_replay_device"})),
                  QVariant(row.replay));
    }
}

} // namespace
} // namespace PdDeviceModelTests
