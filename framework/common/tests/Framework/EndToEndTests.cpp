// A program that reaches the framework through Quenby alone: the framework core and the
// measurement logic are loaded by name from beside Quenby, the storage plug-in from a search
// path; an attribute, a measurement file and a sequence run go through them.
#include "Bindings/BindingsTestSupport.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Repositories.h>

#include <QSignalSpy>

#include <atomic>

namespace EndToEndTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;

std::atomic<int> EndToEndStepsRun{0};

// Counts its runs and answers with the name of the step it ran as.
class EndToEndCountingStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &) override
    {
        ++EndToEndStepsRun;
        setResult(QStringLiteral("SUCCESS"));
        return true;
    }
};

bool EndToEndOpenStorage(const QString &name, const QString &file,
                         const Bramlet::AppData::Storages::OpenMode &mode)
{
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = mode;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = file;
    return Testing::AppData()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate,
        QStringLiteral("end-to-end test"));
}

} // namespace
} // namespace EndToEndTests

TEST(EndToEnd, QuenbyAloneAssemblesTheFrameworkStoresAndRunsASequence)
{
    using namespace BindingsTests;
    ASSERT_TRUE(FrameworkCoreLoaded());
    ASSERT_TRUE(SqliteStoragesLoaded());

    // An attribute written and read back.
    const QString path = UniquePath("endtoend");
    ASSERT_TRUE(CreateAttribute(path, 1));
    EXPECT_EQ(WriteAttribute(path, 2), Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(ReadAttribute(path), QVariant(2));

    // A measurement file with an entry and an element, closed and opened again.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("endtoend.tdac"));
    const QString storage = path.section('.', -1);
    ASSERT_TRUE(
        EndToEndTests::EndToEndOpenStorage(storage, file, Bramlet::AppData::Storages::Create));
    const auto entry = Testing::AppData()->getDataEntryInterface()->addDataEntry(
        storage, storage, QStringLiteral("values"), Bramlet::AppData::Float, QString(),
        Bramlet::AppData::Persistent);
    ASSERT_TRUE(entry);
    const QString element = entry->getManipulationInterface()->appendDataElement(
        1, Bramlet::AppData::parsed, QVariant(1.5), Bramlet::Notification::PostCreate);
    ASSERT_FALSE(element.isEmpty());
    ASSERT_TRUE(Testing::AppData()->getStorageInterface()->removeStorage(
        storage, Bramlet::Notification::PostDelete));
    ASSERT_TRUE(
        EndToEndTests::EndToEndOpenStorage(storage, file, Bramlet::AppData::Storages::ReadWrite));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const auto loaded = Testing::AppData()->getDataEntryInterface()->getDataEntryByName(
            storage, QStringLiteral("values"));
        return loaded && loaded->getQueryInterface()->getDataElementByUuid(element);
    }));
    EXPECT_TRUE(Testing::AppData()->getStorageInterface()->removeStorage(
        storage, Bramlet::Notification::PostDelete));

    // A two-step sequence run to its end.
    auto *registration =
        Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();
    const QString module = QStringLiteral("EndToEndTests");
    registration->registerModuleProduct(module, QStringLiteral("endtoend.count"), [] {
        return std::make_shared<EndToEndTests::EndToEndCountingStep>();
    });
    const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface("endtoend");
    ASSERT_TRUE(logic) << "the measurement logic (Ambrisk) is not loaded beside Quenby";
    ASSERT_EQ(registration->registerProductsIntoStepTypeRepository(
                  logic->getStepTypeRepository().get(), module),
              1);
    Utilities::MeasurementLogic::ExecutionContextVisitor contexts(
        logic, QStringLiteral(R"({ "name": "end to end", "sequences": { "main": {
            "startingStep": "first", "variables": {}, "steps": {
            "first": { "typeName": "endtoend.count", "nextSteps": { "*": "second" } },
            "second": { "typeName": "endtoend.count" } } } } })"),
        {{"mode", "AUTO"}});
    QObject owner;
    const QPointer<Utilities::MeasurementLogic::ExecutionVisitor> execution =
        contexts.execute(&owner, "main", nullptr);
    ASSERT_TRUE(execution);
    QSignalSpy finished(execution, &Utilities::MeasurementLogic::ExecutionVisitor::finished);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_EQ(EndToEndTests::EndToEndStepsRun.load(), 2);
    EXPECT_EQ(ReadAttribute(execution->controlPath("finished")), QVariant(true));
    delete execution;
    registration->unregisterProductsFromStepTypeRepository(logic->getStepTypeRepository().get(),
                                                           module);
}
