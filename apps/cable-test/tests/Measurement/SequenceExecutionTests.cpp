// The sequence executions of a device in the real measurement logic: what they fill into their
// templates, that a serial from the test set cannot change a container, and when they stay idle.
#include "../DeviceTestSupport.h"

#include <Measurement/DacGlobalSequenceExecution.h>
#include <Measurement/DacRetrieveRawDataExecution.h>
#include <Measurement/DacTestConfigurationExecution.h>
#include <Measurement/KeepAliveExecution.h>
#include <Measurement/SequenceTemplate.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Hierarchy/HierarchyNode.h>

#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Testing/LogCapture.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QThread>

namespace PellwickMeasurementTests {
namespace {

using CommonDRELM::MeasurementLogic::SequenceExecutionProvider;
using PellwickDeviceTests::AppConfig;

constexpr int cExecutionWaitMs = 10000;

TEST(SequenceTemplates, SerialsThatMayNameADevice)
{
    const struct
    {
        const char *serial;
        bool valid;
    } rows[] = {
        {"DAC-FAKE-0042", true}, {"7", true},       {"dac_12-ab", true}, {"", false},
        {"DAC\"1", false},       {"DAC\\1", false}, {"DAC.1", false},    {"%SERIAL_NUMBER%", false},
        {"DAC 1", false},        {"DAC\n1", false}, {"DÄC1", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Measurement::IsValidDeviceSerial(QString::fromUtf8(row.serial)), row.valid)
            << row.serial;
    EXPECT_TRUE(Measurement::IsValidDeviceSerial(QString(64, QLatin1Char('A'))));
    EXPECT_FALSE(Measurement::IsValidDeviceSerial(QString(65, QLatin1Char('A'))));
}

TEST(SequenceTemplates, FilledValuesStayInsideTheirJsonString)
{
    const QString text =
        QStringLiteral(R"({"path": "%DEVICE_PATH%", "n": %COUNT%, "k": "%OTHER%"})");
    const struct
    {
        const char *name;
        QString value;
    } rows[] = {
        {"quote and member", QStringLiteral(R"(a", "evil": "b)")},
        {"backslash at the end", QStringLiteral("a\\")},
        {"control characters", QStringLiteral("a\n\t\x01z")},
        {"another placeholder", QStringLiteral("%COUNT%")},
        {"unicode", QStringLiteral("ä€")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString filled = Measurement::FillTemplateText(
            text,
            {{QStringLiteral("%DEVICE_PATH%"), Measurement::EscapeJsonStringContent(row.value)},
             {QStringLiteral("%COUNT%"), QStringLiteral("100")}});
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(filled.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << filled.toStdString();
        EXPECT_EQ(object.value("path").toString(), row.value);
        EXPECT_EQ(object.size(), 3);
        EXPECT_EQ(object.value("n"), QJsonValue(100));
        EXPECT_EQ(object.value("k").toString(), QStringLiteral("%OTHER%"));
    }
}

// What a stand-in step saw of its sequence's variables, per step type, in the order of runs.
struct StandInRuns
{
    QMutex mutex;
    QMap<QString, QList<QVariantMap>> runs;
};

StandInRuns &StandInRecord()
{
    static StandInRuns record;
    return record;
}

// Takes the place of the step types that the device templates name: it records the sequence's
// variables; as "fennick.wait" it waits its "duration" in milliseconds, so that the polling
// sequences poll as they do on a device.
class StandInStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    explicit StandInStep(const QString &typeName) : m_typeName(typeName) {}
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        QVariantMap seen;
        for (const char *name : {"device_path", "serial_number", "keep_alive_timeout"}) {
            QVariant value;
            if (container.stepContext->getData(
                    Ambrisk::StepTypes::Interfaces::StepContextInterface::SequenceScope,
                    QLatin1String(name), value))
                seen.insert(QLatin1String(name), value);
        }
        {
            QMutexLocker locker(&StandInRecord().mutex);
            StandInRecord().runs[m_typeName] << seen;
        }
        if (m_typeName == QLatin1String("fennick.wait"))
            QThread::msleep(container.typeParameters.value(QStringLiteral("duration"))
                                .toString()
                                .remove(QStringLiteral("ms"))
                                .toULong());
        setResult(QStringLiteral("RECORDED"));
        return true;
    }

    QString m_typeName;
};

// Takes the creators that the process's step-type modules offer, to put them back.
class StepTypeCreatorCapture : public Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface
{
public:
    QStringList getStepTypeNames() override { return creators.keys(); }
    Ambrisk::StepTypes::Interfaces::StepTypeInterface::Ptr
    createStepTypeByName(const QString &name) override
    {
        const auto creator = creators.value(name);
        return creator ? creator() : nullptr;
    }
    bool
    registerStepTypeByName(const QString &name,
                           const Ambrisk::StepTypes::Interfaces::StepTypeCreator &creator) override
    {
        creators.insert(name, creator);
        return true;
    }
    bool unregisterStepTypeByName(const QString &name) override
    {
        return creators.remove(name) > 0;
    }

    QHash<QString, Ambrisk::StepTypes::Interfaces::StepTypeCreator> creators;
};

// Puts the stand-ins in the place of the step types that the device templates name, for one
// test, and puts the step types that were there back after it: the process's other tests run
// the module's own step types under these names.
class StandInStepTypes
{
public:
    ~StandInStepTypes()
    {
        if (!m_repository)
            return;
        for (const QString &name : qAsConst(m_installed))
            m_repository->unregisterStepTypeByName(name);
        for (auto replaced = m_replaced.cbegin(); replaced != m_replaced.cend(); ++replaced)
            m_repository->registerStepTypeByName(replaced.key(), replaced.value());
    }

    ::testing::AssertionResult install()
    {
        const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
            QStringLiteral("pellwick_measurement_registration"));
        if (!logic)
            return ::testing::AssertionFailure()
                   << "the measurement logic (Ambrisk) is not loaded beside Quenby";
        m_repository = logic->getStepTypeRepository();
        const QStringList registered = m_repository->getStepTypeNames();
        StepTypeCreatorCapture capture;
        for (const QString module : {"Pellwick", "Fennick"})
            Shared::Singleton<
                Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
                ->registerProductsIntoStepTypeRepository(&capture, module);
        for (const char *name :
             {"dac.keepalive.status", "dac.general.raw_data_request",
              "dac.general.procedure_handler", "dac.general.test_configuration_handler",
              "Pellwick.General.DacSequenceModeSwitch", "Pellwick.General.DacStartStopDevice",
              "fennick.call", "fennick.wait", "fennick.dummy"}) {
            const QString typeName = QLatin1String(name);
            if (registered.contains(typeName)) {
                const auto creator = capture.creators.value(typeName);
                if (!creator)
                    return ::testing::AssertionFailure()
                           << name << " is registered by none of the process's modules";
                if (!m_repository->unregisterStepTypeByName(typeName))
                    return ::testing::AssertionFailure() << name << " cannot be replaced";
                m_replaced.insert(typeName, creator);
            }
            if (!m_repository->registerStepTypeByName(
                    typeName, [typeName] { return std::make_shared<StandInStep>(typeName); }))
                return ::testing::AssertionFailure() << name << " cannot take the stand-in";
            m_installed << typeName;
        }
        return ::testing::AssertionSuccess();
    }

private:
    std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface> m_repository;
    QStringList m_installed;
    QHash<QString, Ambrisk::StepTypes::Interfaces::StepTypeCreator> m_replaced;
};

// The variables that runs of the step type saw with the device path.
QList<QVariantMap> RunsOn(const QString &typeName, const QString &devicePath)
{
    QMutexLocker locker(&StandInRecord().mutex);
    QList<QVariantMap> runs;
    for (const QVariantMap &run : StandInRecord().runs.value(typeName))
        if (run.value(QStringLiteral("device_path")) == devicePath)
            runs << run;
    return runs;
}

// Values of the containers that the measurement logic of the name holds: the variable of the
// sequence in each of them (sequences that no stand-in runs).
QVariantList LoadedVariable(const QString &logicName, const QString &sequence,
                            const QString &variable)
{
    QVariantList values;
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    const QString suffix = separator + QStringList{QStringLiteral("sequences"), sequence,
                                                   QStringLiteral("variables"), variable}
                                           .join(separator);
    const QString prefix = QStringLiteral("measurement_logic") + separator;
    for (const auto &attribute : AppConfig()->getAttributesQueryInterface()->queryAttributes(
             QStringLiteral("measurement_logic*"))) {
        const QString path = attribute->getPath();
        if (path.startsWith(prefix) && path.endsWith(suffix) && path.contains(logicName))
            values << Testing::ReadAttribute(AppConfig(), path);
    }
    return values;
}

class DeviceExecutions : public PellwickDeviceTests::ModulesFixture
{
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        ASSERT_TRUE(m_standIns.install());
    }

    // The GUI context of a device: its modules path is the device path.
    Shared::GuiContexts::ReaderInterface::ConstPtr deviceContext(const QString &device) const
    {
        auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
        reader->setGuiContextByType(Shared::GuiContexts::Modules,
                                    context->getGuiContextByType(Shared::GuiContexts::Modules) +
                                        QStringList{"dac", "devices", device});
        return reader;
    }
    // A request/response provider for the serial, published below the device path.
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>
    publishProvider(const QString &device, const QString &serial)
    {
        auto provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
            context, serial, QMap<QString, QString>());
        EXPECT_TRUE(write(devicePath(device, {"request_response_provider"}),
                          QVariant::fromValue(provider)));
        return provider;
    }

    static bool started(const SequenceExecutionProvider &execution)
    {
        return execution.findChild<Utilities::MeasurementLogic::ExecutionVisitor *>() != nullptr;
    }

private:
    // Put back after the test body's executions have ended.
    StandInStepTypes m_standIns;
};

// The path of the device holds the serial that the test set reported; the keep-alive step sees
// it as the exact text, and the time-out as a number.
TEST_F(DeviceExecutions, KeepAliveFillsTheDevicePathAsStringAndTheTimeOutAsNumber)
{
    const QString hostile = QStringLiteral(R"(DAC", "keep_alive_timeout": "1\)");
    Measurement::KeepAliveExecution execution(deviceContext(hostile), true);
    const QString path = devicePath(hostile);
    EXPECT_TRUE(RunsOn(QStringLiteral("dac.keepalive.status"), path).isEmpty());
    // It starts itself.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !RunsOn(QStringLiteral("dac.keepalive.status"), path).isEmpty(); },
        cExecutionWaitMs))
        << path.toStdString();
    const QVariant timeout =
        RunsOn(QStringLiteral("dac.keepalive.status"), path).first().value("keep_alive_timeout");
    EXPECT_NE(timeout.userType(), QMetaType::QString) << timeout.toString().toStdString();
    EXPECT_EQ(timeout.toInt(), 100);
}

// A serial of the test set that could change a container or a configuration path keeps the three
// device executions from loading their templates, and the device records it for its screens.
TEST_F(DeviceExecutions, SerialThatIsNoValidSerialKeepsTheTemplateExecutionsIdle)
{
    const QString hostileSerials[] = {QStringLiteral(R"(X", "startingStep": "exit)"),
                                      QStringLiteral("X\\"), QStringLiteral("%DEVICE_PATH%"),
                                      QStringLiteral("a.b"), QString(100, QLatin1Char('7'))};
    int index = 0;
    for (const QString &serial : hostileSerials) {
        SCOPED_TRACE(serial.toStdString());
        const QString device = QStringLiteral("hostile%1").arg(++index);
        const auto provider = publishProvider(device, serial);
        Measurement::DacGlobalSequenceExecution global(deviceContext(device));
        Measurement::DacRetrieveRawDataExecution rawData(deviceContext(device));
        Measurement::DacTestConfigurationExecution configuration(deviceContext(device));
        Testing::LogCapture log;
        for (SequenceExecutionProvider *execution :
             std::initializer_list<SequenceExecutionProvider *>{&global, &rawData,
                                                                &configuration}) {
            execution->startExecution();
            EXPECT_FALSE(started(*execution));
        }
        for (const char *execution : {"DacGlobalSequenceExecution", "DacRetrieveRawDataExecution",
                                      "DacTestConfigurationExecution"})
            EXPECT_TRUE(log.contains(QStringLiteral("%1::initializeExecutionContext() refused "
                                                    "the device serial")
                                         .arg(QLatin1String(execution))))
                << execution;
        EXPECT_TRUE(log.contains(QStringLiteral("SequenceExecutionProvider::startExecution() could "
                                                "not initialize the execution context")));
        // The device's screens read why, as the log writes the serial.
        EXPECT_EQ(Testing::ReadAttribute(AppConfig(), devicePath(device, {"refused_serial"})),
                  QVariant(Measurement::EscapeJsonStringContent(serial)));
    }
}

// Each template execution runs its sequence with the device path and serial of its provider,
// the global container given all seven values although its files use two; the values of the
// first start stay in force for later starts.
TEST_F(DeviceExecutions, TemplateExecutionsKeepTheValuesOfTheirFirstStart)
{
    const QString device = QStringLiteral("DAC-31");
    publishProvider(device, device);
    Measurement::DacGlobalSequenceExecution global(deviceContext(device));
    Measurement::DacRetrieveRawDataExecution rawData(deviceContext(device));
    Measurement::DacTestConfigurationExecution configuration(deviceContext(device));
    const struct
    {
        SequenceExecutionProvider *execution;
        const char *firstStep;
    } rows[] = {
        {&global, "Pellwick.General.DacSequenceModeSwitch"},
        {&rawData, "dac.general.raw_data_request"},
        {&configuration, "dac.general.procedure_handler"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.firstStep);
        row.execution->startExecution();
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return !RunsOn(QLatin1String(row.firstStep), devicePath(device)).isEmpty(); },
            cExecutionWaitMs));
        EXPECT_EQ(
            RunsOn(QLatin1String(row.firstStep), devicePath(device)).first().value("serial_number"),
            QVariant(device));
    }
    // The sequences that the main loop calls are filled as well.
    for (const char *sequence : {"single_side_sequence", "vlf_parameter_sequence"})
        EXPECT_TRUE(LoadedVariable(QStringLiteral("dac_global_sequence"), QLatin1String(sequence),
                                   QStringLiteral("serial_number"))
                        .contains(device))
            << sequence;
    // The polling sequences go on until they are aborted.
    EXPECT_TRUE(started(rawData));
    EXPECT_TRUE(started(configuration));
    EXPECT_FALSE(
        Testing::ReadAttribute(AppConfig(), devicePath(device, {"refused_serial"})).isValid());

    // Another provider with another serial: a start after the end reuses the first context.
    publishProvider(device, QStringLiteral("DAC-32"));
    rawData.abortExecution();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !started(rawData); }, cExecutionWaitMs));
    const int runs =
        RunsOn(QStringLiteral("dac.general.raw_data_request"), devicePath(device)).size();
    rawData.startExecution();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return RunsOn(QStringLiteral("dac.general.raw_data_request"), devicePath(device))
                       .size() > runs;
        },
        cExecutionWaitMs));
    EXPECT_EQ(RunsOn(QStringLiteral("dac.general.raw_data_request"), devicePath(device))
                  .last()
                  .value("serial_number"),
              QVariant(device));
}

TEST_F(DeviceExecutions, WithoutProviderOnlyTheKeepAliveExecutionRuns)
{
    const QString device = QStringLiteral("DAC-40");
    Measurement::KeepAliveExecution keepAlive(deviceContext(device), false);
    Measurement::DacGlobalSequenceExecution global(deviceContext(device));
    Measurement::DacRetrieveRawDataExecution rawData(deviceContext(device));
    Measurement::DacTestConfigurationExecution configuration(deviceContext(device));
    for (SequenceExecutionProvider *execution : std::initializer_list<SequenceExecutionProvider *>{
             &keepAlive, &global, &rawData, &configuration})
        execution->startExecution();
    EXPECT_TRUE(started(keepAlive));
    EXPECT_FALSE(started(global));
    EXPECT_FALSE(started(rawData));
    EXPECT_FALSE(started(configuration));

    // Once the provider is there, the next start loads the template.
    publishProvider(device, device);
    rawData.startExecution();
    EXPECT_TRUE(started(rawData));
}

} // namespace
} // namespace PellwickMeasurementTests
