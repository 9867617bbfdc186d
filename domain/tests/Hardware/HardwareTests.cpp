// Hardware vocabulary of PD devices: name tables, hardware options in the configuration
// repository, the shared hardware information and the I2C texts.
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Hardware/Hardware.h>
#include <CommonDRELM/Hardware/I2c.h>

#include "Devices/DeviceTestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

namespace HardwareNames = CommonDRELM::Hardware;
namespace HardwareUtils = CommonDRELM::Hardware::utils;
namespace I2cUtils = CommonDRELM::I2C::utils;

TEST(HardwareNames, TextsConvertExactlyAndUnknownValuesHaveNoName)
{
    EXPECT_EQ(HardwareUtils::HousingTypeFromString("pelicase"), HardwareNames::PelicaseHousing);
    EXPECT_EQ(HardwareUtils::HousingTypeToString(HardwareNames::MonitoringHousing), "monitoring");
    // Matching is case-sensitive: "Rack" and "PD" are not recognised and fall back to the value
    // that stands for none, which in turn is written as "unknown".
    EXPECT_EQ(HardwareUtils::HousingTypeFromString("Rack"), HardwareNames::NoHousing);
    EXPECT_EQ(HardwareUtils::HousingTypeToString(HardwareNames::NoHousing), "unknown");
    EXPECT_EQ(HardwareUtils::FunctionTypeFromString("PD"), HardwareNames::NoFunction);
    EXPECT_EQ(HardwareUtils::FunctionTypeToString(HardwareNames::NoFunction), "unknown");

    const struct
    {
        const char *text;
        HardwareNames::HardwareOption option;
        bool channelOption;
    } options[] = {
        {"SerialNumber", HardwareNames::SerialNumber, false},
        {"HousingType", HardwareNames::HousingType, false},
        {"DeviceCoupling", HardwareNames::DeviceCoupling, true},
        {"ChannelName", HardwareNames::ChannelName, true},
        {"serialnumber", HardwareNames::NoHardwareOption, false},
        {"", HardwareNames::NoHardwareOption, false},
    };
    for (const auto &row : options) {
        SCOPED_TRACE(row.text);
        // Starts as the opposite of the expected flag, so the check passes only if the function
        // really sets it, for unknown texts as well.
        bool channelOption = !row.channelOption;
        EXPECT_EQ(HardwareUtils::ConvertStringToHardwareOption(row.text, &channelOption),
                  row.option);
        EXPECT_EQ(channelOption, row.channelOption);
    }
    // Channel options are read but have no attribute name of their own.
    bool found = true;
    // The fallback text is used as an attribute name when options are written to the
    // configuration, so its exact spelling matters; the write test further down depends on it.
    EXPECT_EQ(HardwareUtils::ConvertHardwareOptionToString(HardwareNames::DeviceCoupling, &found),
              "Unkown-21");
    EXPECT_FALSE(found);
    EXPECT_EQ(HardwareUtils::ConvertHardwareOptionToString(HardwareNames::Eeprom, &found),
              "Eeprom");
    EXPECT_TRUE(found);
}

TEST(GenericHardwareInformation, ListOptionsCountTheirNonEmptyItems)
{
    // The same kind of text is given to a list option and to a plain one. "a;b;;c" has four parts,
    // one of them empty, and counts as 3, whereas the serial number "a;b" is not a list and gives
    // -1.
    const auto information = std::make_shared<HardwareNames::GenericHardwareInformation>(
        QMap<HardwareNames::HardwareOption, QString>{{HardwareNames::GPIOs, "a;b;;c"},
                                                     {HardwareNames::SerialNumber, "a;b"}});
    EXPECT_EQ(information->getNumberOfHardwareOptionDetails(HardwareNames::GPIOs), 3);
    EXPECT_EQ(information->getNumberOfHardwareOptionDetails(HardwareNames::SerialNumber), -1);
    // A list option that is not set counts 0 items; -1 is kept for options that are not lists, set
    // or not.
    EXPECT_EQ(information->getNumberOfHardwareOptionDetails(HardwareNames::DeviceDisplays), 0);
    EXPECT_EQ(information->getNumberOfHardwareOptionDetails(HardwareNames::ProductName), -1);
    // The value for no option is refused as a key, so it never appears in the map.
    EXPECT_FALSE(information->setHardwareOption(HardwareNames::NoHardwareOption, "x"));
    EXPECT_FALSE(information->hasHardwareOption(HardwareNames::NoHardwareOption));
    EXPECT_TRUE(information->setHardwareOption(HardwareNames::SerialNumber, "D-1"));
    EXPECT_EQ(information->getHardwareOptionDetails(HardwareNames::SerialNumber), "D-1");
    EXPECT_EQ(information->getHardwareOptionDetails(HardwareNames::Eeprom), QString());

    // One object shared by a writer thread and a reader: every read sees a whole map.
    information->setHardwareOptions({{HardwareNames::GPIOs, "-1"}, {HardwareNames::Eeprom, "-1"}});
    // The lambda holds its own shared pointer, so the object lives for as long as the thread
    // function does.
    std::unique_ptr<QThread> writer(QThread::create([information] {
        for (int i = 0; i < 2000; ++i)
            information->setHardwareOptions({{HardwareNames::GPIOs, QString::number(i)},
                                             {HardwareNames::Eeprom, QString::number(i)}});
    }));
    writer->start();
    int torn = 0;
    while (!writer->isFinished()) {
        // Both values must come from one call, which returns one state of the map. Two separate
        // calls could have a write in between and differ without any fault.
        const auto options = information->getAvailableHardwareOptions();
        if (options.value(HardwareNames::GPIOs) != options.value(HardwareNames::Eeprom))
            ++torn;
    }
    // The thread has to be finished before the unique pointer destroys it, as deleting a running
    // QThread ends the program.
    ASSERT_TRUE(writer->wait(10000));
    EXPECT_EQ(torn, 0);
}

TEST(HardwareOptionsInConfiguration, ReadKeepsKnownOptionsAndWriteUsesTheirNames)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    const QString device = JoinPath({"trastor_tests", Testing::UniqueName("hardware")});
    ASSERT_TRUE(CreateAttribute(JoinPath({device, "SerialNumber"}), QString("X1")));
    // Stored as a number but expected back as the text "5": options are read as text whatever the
    // attribute's type.
    ASSERT_TRUE(CreateAttribute(JoinPath({device, "GPIOs"}), 5));
    ASSERT_TRUE(CreateAttribute(JoinPath({device, "DeviceCoupling"}), QString("uhf")));
    // Neither "Colour" nor "Unkown-21" is the name of an option, so both must be missing from the
    // map that is read.
    ASSERT_TRUE(CreateAttribute(JoinPath({device, "Colour"}), QString("blue")));
    ASSERT_TRUE(CreateAttribute(JoinPath({device, "Unkown-21"}), QString()));

    const QMap<HardwareNames::HardwareOption, QString> expected{
        {HardwareNames::SerialNumber, "X1"},
        {HardwareNames::GPIOs, "5"},
        {HardwareNames::DeviceCoupling, "uhf"}};
    EXPECT_EQ(HardwareUtils::ReadHardwareOptionsFromAppConfig(device), expected);
    // A path that does not exist gives an empty map.
    EXPECT_TRUE(HardwareUtils::ReadHardwareOptionsFromAppConfig(device + "_none").isEmpty());

    // The entry without an option is skipped and does not make the call fail. DeviceCoupling has
    // no attribute name of its own, so its value goes to the attribute with the fallback name
    // "Unkown-21".
    EXPECT_TRUE(HardwareUtils::WriteHardwareOptionsToAppConfig(
        device, {{HardwareNames::NoHardwareOption, "ignored"},
                 {HardwareNames::SerialNumber, "Y2"},
                 {HardwareNames::DeviceCoupling, "default"}}));
    // The writes may complete after the call, so the test waits until both values can be seen.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(JoinPath({device, "SerialNumber"})).toString() == "Y2" &&
               ReadAttribute(JoinPath({device, "Unkown-21"})).toString() == "default";
    }));
    // Reading and writing use different attributes for this option: the value read earlier from
    // "DeviceCoupling" is left as it was.
    EXPECT_EQ(ReadAttribute(JoinPath({device, "DeviceCoupling"})).toString(), "uhf");
}

TEST(HardwareOptionsInConfiguration, ChannelIsUhfWhenItsInformationSaysSo)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    const auto context = NewModulesContext("uhf");
    // Builds the attribute text with ChannelInformation itself, so the test does not depend on how
    // that text is laid out.
    const auto information = [](const HardwareNames::Coupling &coupling) {
        return CommonDRELM::Devices::Channels::ChannelInformation(1, coupling,
                                                                  HardwareNames::PdFunction)
            .getChannelInformationString();
    };
    ASSERT_TRUE(CreateAttribute(ModulesPath(context, {"channels", "1", "channel_information"}),
                                information(HardwareNames::UhfCoupling)));
    ASSERT_TRUE(CreateAttribute(ModulesPath(context, {"channels", "2", "channel_information"}),
                                information(HardwareNames::DefaultCoupling)));
    EXPECT_TRUE(HardwareUtils::IsDeviceChannelFromTypeUhf(context, 1));
    EXPECT_FALSE(HardwareUtils::IsDeviceChannelFromTypeUhf(context, 2));
    // Channel 3 has no information attribute, -1 is no channel and the last call has no context.
    // Each of them counts as not UHF.
    EXPECT_FALSE(HardwareUtils::IsDeviceChannelFromTypeUhf(context, 3));
    EXPECT_FALSE(HardwareUtils::IsDeviceChannelFromTypeUhf(context, -1));
    EXPECT_FALSE(HardwareUtils::IsDeviceChannelFromTypeUhf(nullptr, 1));
}

TEST(I2cTexts, ResultsAndAddressesConvert)
{
    EXPECT_EQ(I2cUtils::ConvertI2cResultFromString("i2c_read_error"),
              CommonDRELM::I2C::I2cReadError);
    // Case counts here too. A text that is not recognised becomes I2cDeviceNotInitialized, not a
    // value of its own.
    EXPECT_EQ(I2cUtils::ConvertI2cResultFromString("I2C_READ_ERROR"),
              CommonDRELM::I2C::I2cDeviceNotInitialized);
    EXPECT_EQ(I2cUtils::ConvertI2cResultToString(CommonDRELM::I2C::I2cParameterOutOfRange),
              "i2c_parameter_out_of_range");
    // A number outside the named results is still converted, to "unknown".
    EXPECT_EQ(I2cUtils::ConvertI2cResultToString(CommonDRELM::I2C::I2CResult(9)), "unknown");

    // Plain digits are read as decimal, so "70" is 70 and not 0x70. "0x46" is 4 * 16 + 6 = 70, and
    // "ff" is taken as hexadecimal without a prefix. Zero, negative numbers and texts that are no
    // number are refused.
    const struct
    {
        const char *text;
        bool converted;
        int address;
    } addresses[] = {
        {"70", true, 70}, {"0x46", true, 70}, {"ff", true, 255},
        {"0", false, 42}, {"-3", false, 42},  {"zz", false, 42},
    };
    for (const auto &row : addresses) {
        SCOPED_TRACE(row.text);
        // A value that no accepted row yields: finding 42 afterwards shows that a refused text
        // leaves the caller's address untouched.
        int address = 42;
        EXPECT_EQ(I2cUtils::ConvertI2cAddressToInt(row.text, address), row.converted);
        EXPECT_EQ(address, row.address);
    }
}

} // namespace
} // namespace TrastorTests
