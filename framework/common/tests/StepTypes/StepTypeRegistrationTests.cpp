/*
 * Tests how step types get from registration objects into a process-wide instance and from there
 * into a step-type repository. Registration objects put identifiers into the instance; a separate
 * call then copies a module's creators into the repository, where steps are created by name. The
 * instance is a singleton shared by the tests, so identifiers must be gone from it when a test
 * ends. Scoped registration objects see to that, and identifiers registered by hand are removed by
 * hand.
 */
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <QSet>

namespace StepTypeTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
using Ambrisk::StepTypes::Interfaces::StepTypeCreator;
using Ambrisk::StepTypes::Interfaces::StepTypeInterface;
using Utilities::MeasurementLogic::StepTypeRegistrationInstance;
using Utilities::MeasurementLogic::StepTypeSelfRegistration;

// Returns the one shared instance, so whatever a test leaves registered here is still visible to
// the tests that run after it in the same process.
StepTypeRegistrationInstance *Instance()
{
    return Shared::Singleton<StepTypeRegistrationInstance>::getInstance();
}

// Gives a distinct step type per number, with that number as its result. Running a step therefore
// shows which type a creator made: StepA yields "1", StepB yields "2".
template<int N> class NumberedStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &) override
    {
        setResult(QString::number(N));
        return true;
    }
};
using StepA = NumberedStep<1>;
using StepB = NumberedStep<2>;

// A step-type repository as the measurement logic keeps it: first registration wins; names in
// `keep` are refused on removal.
class TableRepository : public Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface
{
public:
    // QMap keeps its keys sorted, so the list does not depend on the order of registration.
    QStringList getStepTypeNames() override { return m_creators.keys(); }
    StepTypeInterface::Ptr createStepTypeByName(const QString &name) override
    {
        // An unknown name yields a default-constructed, empty creator, which the next line turns
        // into a null step instead of calling it.
        const auto creator = m_creators.value(name);
        return creator ? creator() : nullptr;
    }
    bool registerStepTypeByName(const QString &name, const StepTypeCreator &creator) override
    {
        // Refusing a known name keeps the first creator in place, and the false result keeps the
        // name out of the count the instance reports.
        if (m_creators.contains(name))
            return false;
        m_creators.insert(name, creator);
        return true;
    }
    bool unregisterStepTypeByName(const QString &name) override
    {
        // The check comes before the removal, so a kept name stays in the map and can still create
        // steps.
        if (keep.contains(name))
            return false;
        // QMap::remove returns how many entries went away: 1 for a known name, 0 for an unknown
        // one, which is reported as a failure.
        return m_creators.remove(name) == 1;
    }

    QSet<QString> keep;

private:
    QMap<QString, StepTypeCreator> m_creators;
};

// Creates a step and runs it with an empty container. An unknown name gives "no step", which
// cannot be mistaken for a numbered result such as "1".
QString RunStep(TableRepository &repository, const QString &name)
{
    const auto step = repository.createStepTypeByName(name);
    return step ? step->executeStep(StepExecutionContainer()) : QStringLiteral("no step");
}

TEST(StepTypeRegistration, ModuleCopiesEveryIdentifierOfItsTypesIntoTheRepository)
{
    TableRepository repository;
    int registered = 0;
    {
        // The objects live in an inner scope so that their destruction plays the part of a module
        // unload while the repository lives on.
        const StepTypeSelfRegistration<StepA> a({"tests.a", "tests.alias"}, Instance());
        const StepTypeSelfRegistration<StepB> b({"tests.b"}, Instance());
        EXPECT_TRUE(Instance()->isProductRegistered("tests.alias"));

        registered = Instance()->registerProductsIntoStepTypeRepository(&repository);
        // Two calls must give two separate steps. Both pointers are alive during the comparison,
        // so a reused address cannot make them look equal.
        EXPECT_NE(repository.createStepTypeByName("tests.a"),
                  repository.createStepTypeByName("tests.a"));
        // The repository already holds the three names and refuses them again, so a repeated pass
        // counts nothing.
        EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository), 0);
    }
    EXPECT_EQ(registered, 3);
    // The registration objects are gone by now, so these calls show that the repository holds
    // usable creators of its own.
    EXPECT_EQ(RunStep(repository, "tests.a"), "1");
    EXPECT_EQ(RunStep(repository, "tests.alias"), "1");
    EXPECT_EQ(RunStep(repository, "tests.b"), "2");
    // Unloading the module removes its identifiers from the instance, not from the repository.
    EXPECT_FALSE(Instance()->isProductRegistered("tests.a"));
    EXPECT_FALSE(Instance()->isProductRegistered("tests.b"));
}

TEST(StepTypeRegistration, FirstRegistrationOfAnIdentifierWins)
{
    TableRepository repository;
    const StepTypeSelfRegistration<StepA> first({"tests.same"}, Instance());
    {
        // "tests.same" already belongs to the first object, so this one gains only "tests.other".
        // The losing claim does not prevent its other identifier from being registered.
        const StepTypeSelfRegistration<StepB> second({"tests.same", "tests.other"}, Instance());
        EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository), 2);
        EXPECT_EQ(RunStep(repository, "tests.same"), "1");
    }
    // Destroying the second object must not take away an identifier it failed to claim.
    EXPECT_TRUE(Instance()->isProductRegistered("tests.same"));
    EXPECT_FALSE(Instance()->isProductRegistered("tests.other"));
    // The repository still holds "tests.same" and "tests.other", but the instance now knows only
    // the first, so one removal is counted.
    EXPECT_EQ(Instance()->unregisterProductsFromStepTypeRepository(&repository), 1);
}

TEST(StepTypeRegistration, NullRepositoryIsRefusedAndKeepsTheIdentifiers)
{
    // The capture has to exist before the calls below, because it is later searched for the
    // messages they log.
    Testing::LogCapture capture;
    const StepTypeSelfRegistration<StepA> a({"tests.kept"}, Instance());
    // A null instance is accepted by the constructor and leaves the identifier unregistered.
    const StepTypeSelfRegistration<StepB> none({"tests.never"}, nullptr);

    EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(nullptr), 0);
    EXPECT_EQ(Instance()->unregisterProductsFromStepTypeRepository(nullptr), 0);
    EXPECT_TRUE(capture.contains(
        "StepTypeRegistrationInstance::registerProductsIntoStepTypeRepository() failed to "
        "register step types for module 'QuenbyTests' due to mismatching step type repository"));
    EXPECT_TRUE(capture.contains(
        "StepTypeRegistrationInstance::unregisterProductsFromStepTypeRepository() failed to "
        "unregister step types for module=QuenbyTests due to mismatching step type repository"));
    // A refused unregistration must not forget identifiers, otherwise a later attempt with a valid
    // repository would find nothing to work on.
    EXPECT_TRUE(Instance()->isProductRegistered("tests.kept"));
    EXPECT_FALSE(Instance()->isProductRegistered("tests.never"));
}

TEST(StepTypeRegistration, UnregisteringForgetsTheIdentifiersButCountsOnlyConfirmedRemovals)
{
    TableRepository repository;
    const StepTypeSelfRegistration<StepA> a({"tests.one", "tests.two", "tests.three"}, Instance());
    ASSERT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository), 3);
    // Set after registration, so the repository holds three names and refuses to give up one: the
    // removal below counts 3 - 1 = 2.
    repository.keep = {"tests.two"};

    EXPECT_EQ(Instance()->unregisterProductsFromStepTypeRepository(&repository), 2);
    EXPECT_EQ(repository.getStepTypeNames(), QStringList{"tests.two"});
    for (const QString &name : QStringList{"tests.one", "tests.two", "tests.three"})
        EXPECT_FALSE(Instance()->isProductRegistered(name)) << name.toStdString();
    // The instance has forgotten the three identifiers, including the one whose removal was
    // refused, so there is nothing left to copy.
    EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository), 0);
}

TEST(StepTypeRegistration, EachModuleRegistersAndUnregistersOnlyItsOwnIdentifiers)
{
    const auto creatorA = []() { return std::make_shared<StepA>(); };
    const auto creatorB = []() { return std::make_shared<StepB>(); };
    ASSERT_TRUE(Instance()->registerModuleProduct("ModuleOne", "one.step", creatorA));
    ASSERT_TRUE(Instance()->registerModuleProduct("ModuleOne", "one.alias", creatorA));
    ASSERT_TRUE(Instance()->registerModuleProduct("ModuleTwo", "two.step", creatorB));
    // Identifiers are unique across modules: a name owned by ModuleOne cannot be claimed by
    // ModuleTwo.
    EXPECT_FALSE(Instance()->registerModuleProduct("ModuleTwo", "one.step", creatorB));

    TableRepository repository;
    EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository, "ModuleOne"), 2);
    EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository, "ModuleTwo"), 1);
    EXPECT_EQ(Instance()->registerProductsIntoStepTypeRepository(&repository), 0);

    // Another module's identifiers survive an unload and a registration object of the same name.
    EXPECT_FALSE(Instance()->unregisterModuleProduct("ModuleTwo", "one.step"));
    EXPECT_EQ(Instance()->unregisterProductsFromStepTypeRepository(&repository, "ModuleOne"), 2);
    EXPECT_EQ(repository.getStepTypeNames(), QStringList{"two.step"});
    EXPECT_EQ(RunStep(repository, "two.step"), "2");
    EXPECT_TRUE(Instance()->isProductRegistered("two.step"));
    EXPECT_FALSE(Instance()->isProductRegistered("one.step"));

    // No registration object owns this identifier, so it has to be removed explicitly or it would
    // stay in the shared instance after the test.
    EXPECT_TRUE(Instance()->unregisterModuleProduct("ModuleTwo", "two.step"));
    EXPECT_FALSE(Instance()->isProductRegistered("two.step"));
}

} // namespace
} // namespace StepTypeTests
