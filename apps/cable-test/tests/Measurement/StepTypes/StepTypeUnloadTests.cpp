// The module's step types leave the measurement logic's repository when the module is unloaded:
// the unload export removes every identifier it registered, full ones, aliases and fixed ones.
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/Singleton.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace PellwickStepTypeUnloadTests {
namespace {

// The 66 identifiers of the module: 31 with the module's prefix, their 31 aliases without it,
// and 4 fixed ones.
QStringList ModuleStepTypeIdentifiers()
{
    const QStringList aliases{"DoubleSide.InitializeDoubleSideMeasurement",
                              "DoubleSide.SwitchDeviceToDoubleSide",
                              "General.DacChangeDeviceAcquisition",
                              "General.DacCheckDeviceAcquisition",
                              "General.DacDeviceExternCInputHandler",
                              "General.DacDeviceProtocolMessageRequestResponseHandler",
                              "General.DacDeviceRequestResonseHandler",
                              "General.DacRequestDataHandler",
                              "General.DacSequenceModeSwitch",
                              "General.DacStartStopDevice",
                              "General.DacStatusCheck",
                              "Idle.InitializeIdleMode",
                              "Idle.SwitchDeviceToIdle",
                              "LeakageCurrent.EvaluateLeakageCurrent",
                              "LeakageCurrent.InitializeLeakageCurrentMeasurement",
                              "LeakageCurrent.SwitchDeviceToLeakageCurrent",
                              "Manual.SwitchDeviceToManual",
                              "PdCalibration.EvaluatePdCalibration",
                              "PdCalibration.InitializePdCalibration",
                              "PdCalibration.SwitchDeviceToPdCalibration",
                              "SingleSide.InitializeSingleSideMeasurement",
                              "SingleSide.SwitchDeviceToSingleSide",
                              "TdrCalibration.CheckTdrParameter",
                              "TdrCalibration.EvaluateTdrCalibration",
                              "TdrCalibration.InitializeTdrCalibration",
                              "TdrCalibration.SwitchDeviceToTdrCalibration",
                              "VLF.EvaluateVlf",
                              "VLF.InitializeVlfMeasurement",
                              "VLF.SwitchDeviceToVlf",
                              "DacLogicEventLoopDummy",
                              "DacLogicPlainDummy"};
    QStringList identifiers{"dac.general.procedure_handler", "dac.general.raw_data_request",
                            "dac.general.test_configuration_handler", "dac.keepalive.status"};
    for (const QString &alias : aliases)
        identifiers << QStringLiteral("Pellwick.") + alias << alias;
    return identifiers;
}

using Utilities::MeasurementLogic::StepTypeRegistrationInstance;

// The creators a registration instance holds, which it shows only to what derives from it.
struct UnloadRegistrationProducts : StepTypeRegistrationInstance
{
    static QHash<QString, CreatorType> Of(const StepTypeRegistrationInstance &registration)
    {
        return (registration.*&UnloadRegistrationProducts::getRegisteredProducts)();
    }
};

// The registration instance and the step-type registry are the process's, which the other cases
// use too: the case puts back what the unload takes out of both.
TEST(PellwickStepTypeUnload, NoneOfTheModulesIdentifiersRemainsAfterTheModuleIsUnloaded)
{
    const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
        QStringLiteral("pellwick_step_type_unload"));
    ASSERT_TRUE(logic) << "the measurement logic (Ambrisk) is not loaded beside Quenby";
    const auto repository = logic->getStepTypeRepository();
    ASSERT_TRUE(repository);
    auto *registration = Shared::Singleton<StepTypeRegistrationInstance>::getInstance();
    const QStringList identifiers = ModuleStepTypeIdentifiers();
    ASSERT_EQ(identifiers.size(), 66);
    const auto products = UnloadRegistrationProducts::Of(*registration);
    const QStringList registeredBefore = repository->getStepTypeNames();

    // Another case may have registered them before; then the repository refuses them again.
    registration->registerProductsIntoStepTypeRepository(repository.get(),
                                                         QStringLiteral("Pellwick"));
    for (const QString &identifier : identifiers)
        EXPECT_TRUE(repository->createStepTypeByName(identifier)) << identifier.toStdString();

    EXPECT_GT(registration->unregisterProductsFromStepTypeRepository(repository.get(),
                                                                     QStringLiteral("Pellwick")),
              0);
    for (const QString &identifier : identifiers)
        EXPECT_FALSE(repository->createStepTypeByName(identifier)) << identifier.toStdString();

    const auto remaining = UnloadRegistrationProducts::Of(*registration);
    for (auto product = products.cbegin(); product != products.cend(); ++product) {
        if (!remaining.contains(product.key()))
            registration->registerModuleProduct(QStringLiteral("Pellwick"), product.key(),
                                                product.value());
        if (registeredBefore.contains(product.key()))
            repository->registerStepTypeByName(product.key(), product.value());
    }
}

} // namespace
} // namespace PellwickStepTypeUnloadTests
