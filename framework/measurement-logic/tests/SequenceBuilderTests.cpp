/*
 * Exercises building sequence containers in code: sequences are added to a container, steps to a
 * sequence, and the result is written as a JSON document that a repository can load. The first
 * tests work on a builder of their own, whereas the last one takes its builder from a repository,
 * loads the text it produces and reads a step back through the query interfaces. Steps that need a
 * registered type use one fixture type, which is registered on first use and shared by the tests
 * of the process.
 */
#include "AmbriskTestSupport.h"
#include "FixtureStepType.h"

#include <Ambrisk/Sequences/SequenceContainerDocument.h>
#include <Ambrisk/Sequences/utils/SequenceContainerBuilderProvider.h>
#include <Ambrisk/Sequences/utils/SequenceRepositoryProvider.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include "Testing/LogCapture.h"

#include <QJsonObject>

using Ambrisk::Sequences::utils::SequenceContainerBuilderProvider;

namespace {

// A step type registered for the builders; registered once per process.
QString SequenceBuilderTestsType()
{
    // The initializer of a function's static variable runs once, so later calls return the same
    // name without registering again. The factory makes a new object per call, which keeps the
    // parameters of one step out of another.
    static const QString name = [] {
        const QString typeName = AmbriskTesting::UniqueName(QStringLiteral("tests.builder"));
        Testing::LogCapture quiet;
        Ambrisk::StepTypes::utils::StepTypeRepositoryProvider::getInstance()
            ->registerStepTypeByName(
                typeName, [] { return std::make_shared<AmbriskTesting::FixtureStepType>(); });
        return typeName;
    }();
    return name;
}

} // namespace

TEST(SequenceBuilder, AddStepRefusesCollisionsAndUnknownTypes)
{
    SequenceContainerBuilderProvider container(QStringLiteral("box"));
    const auto sequence = container.addSequence(QStringLiteral("main"));
    // A sequence without steps has no query interface, so callers have to test the pointer.
    EXPECT_FALSE(sequence->getStepsQueryInterface());
    ASSERT_TRUE(sequence->addStep(QStringLiteral("init"), SequenceBuilderTestsType(), true));

    Testing::LogCapture capture;
    // A taken name and, with true as last argument, an unregistered type each give null and a log
    // message; the check of the names below shows that neither left a step behind.
    EXPECT_FALSE(sequence->addStep(QStringLiteral("init"), SequenceBuilderTestsType(), true));
    EXPECT_TRUE(capture.contains(QStringLiteral("Step name collision")));
    EXPECT_FALSE(
        sequence->addStep(QStringLiteral("other"), QStringLiteral("tests.unregistered"), true));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("NULL POINTER - step type could not be created. Is it registerred?")));
    EXPECT_EQ(sequence->getStepNames(), QStringList{QStringLiteral("init")});

    // With false as last argument the type need not be registered: the step is made all the same,
    // with an empty JSON form and no parameters.
    const auto untyped = sequence->addStep(QStringLiteral("untyped"), QStringLiteral("any"), false);
    ASSERT_TRUE(untyped);
    EXPECT_TRUE(untyped->createJsonObject().isEmpty());
    EXPECT_TRUE(untyped->getTypeParameters().isEmpty());
}

TEST(SequenceBuilder, StepsAnswerByPositionWithinTheList)
{
    SequenceContainerBuilderProvider container(QStringLiteral("box"));
    const auto sequence = container.addSequence(QStringLiteral("main"));
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        sequence->addStep(name, QStringLiteral("any"), false);
    const auto steps = sequence->getStepsQueryInterface();
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->getStepCount(), 3);

    // Positions run from 0 to 2 here. 3 and -1 lie outside and give null, which the loop turns
    // into the empty name the row expects.
    const struct
    {
        int index;
        QString name;
    } rows[] = {{0, "a"}, {2, "c"}, {3, QString()}, {-1, QString()}};
    for (const auto &row : rows) {
        const auto step = steps->getStepByIndex(row.index);
        EXPECT_EQ(step ? step->getName() : QString(), row.name) << row.index;
    }
    EXPECT_EQ(steps->getStepByName(QStringLiteral("b"))->getName(), QStringLiteral("b"));
    // steps was fetched before the removal and still shows it, so the interface follows the
    // sequence and is no copy of it. Removing the name again returns false.
    EXPECT_TRUE(sequence->removeStep(QStringLiteral("b")));
    EXPECT_FALSE(sequence->removeStep(QStringLiteral("b")));
    EXPECT_EQ(steps->getStepNames(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
}

TEST(SequenceBuilder, DocumentHoldsTheFilteredAndLatestSequences)
{
    SequenceContainerBuilderProvider container(QStringLiteral("box"));
    for (const QString &name :
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
        container.addSequence(name)->setStartingStep(QStringLiteral("first"));
    // Adding a taken sequence name replaces the earlier sequence instead of failing, unlike
    // addStep(): two now starts at "replaced".
    container.addSequence(QStringLiteral("two"))->setStartingStep(QStringLiteral("replaced"));

    const QJsonObject all = container.createJsonObject(QString()).object();
    // The keys of a QJsonObject come sorted, so three stands before two although it was added
    // later.
    EXPECT_EQ(all.value("sequences").toObject().keys(),
              (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
    EXPECT_EQ(all.value("sequences")["two"]["startingStep"].toString(), QStringLiteral("replaced"));
    EXPECT_FALSE(all.contains(QStringLiteral("sequence-files")));

    const QJsonObject filtered = container.createJsonObject(QStringLiteral("three")).object();
    EXPECT_EQ(filtered.value("sequences").toObject().keys(), QStringList{QStringLiteral("three")});
    EXPECT_TRUE(container.removeSequence(QStringLiteral("one")));
    EXPECT_FALSE(container.removeSequence(QStringLiteral("one")));
}

TEST(SequenceBuilder, StepTransitionsAreExactAndParametersComeFromTheStepType)
{
    SequenceContainerBuilderProvider container(QStringLiteral("box"));
    const auto step = container.addSequence(QStringLiteral("main"))
                          ->addStep(QStringLiteral("init"), SequenceBuilderTestsType(), true);
    ASSERT_TRUE(step);
    step->setNextSteps({{"NEXT", "done"}, {"*", "other"}});
    EXPECT_EQ(step->getNextStep(QStringLiteral("NEXT")), QStringLiteral("done"));
    // The entry "*" is not used as a fallback here: ERROR has no entry of its own, so the answer
    // is empty and not "other".
    EXPECT_EQ(step->getNextStep(QStringLiteral("ERROR")), QString());

    step->setMandatoryTypeParameters({{"target", "devices.unit1"}});
    // target is in both maps and the optional value wins, as in the fixture's createJsonObject();
    // repeat goes from its default 1 to 3.
    step->setOptionalTypeParameters({{"repeat", 3}, {"target", "overridden"}});
    EXPECT_EQ(step->getTypeParameters(), (QVariantMap{{"target", "overridden"}, {"repeat", 3}}));
    EXPECT_EQ(step->getObtainableResults(), (QStringList{"NEXT", "ERROR"}));
}

class SequenceBuilderLoading : public AmbriskTesting::RepositoryTest
{};

TEST_F(SequenceBuilderLoading, BuiltContainerLoadsAndReadsBack)
{
    Ambrisk::Sequences::utils::SequenceRepositoryProvider sequences(
        Ambrisk::utils::MeasurementLogicContextContainer(uniqueContext(),
                                                         QStringLiteral("sequence_containers")));
    const auto container =
        sequences.getManipulationInterface()->getSequenceContainerBuilder(QStringLiteral("built"));
    const auto sequence = container->addSequence(QStringLiteral("main"));
    sequence->setStartingStep(QStringLiteral("init"));
    const auto init = sequence->addStep(QStringLiteral("init"), SequenceBuilderTestsType(), true);
    // done has to exist although nothing is read from it later: init names it as next step, and
    // loading refuses a next step that is not in the sequence.
    const auto done = sequence->addStep(QStringLiteral("done"), SequenceBuilderTestsType(), true);
    ASSERT_TRUE(init && done);
    init->setNextSteps({{"NEXT", "done"}});
    init->setTimeout(1500);
    init->setMetadataValue(QStringLiteral("comment"), QStringLiteral("first step"));

    // The container goes through its text form, so the values read below have survived both
    // writing and parsing. The lookup uses the id that loading returns, not the name given to the
    // builder.
    const QString id = sequences.getManipulationInterface()->loadSequenceContainer(
        QString::fromUtf8(container->createJsonObject(QString()).toJson()));
    ASSERT_FALSE(id.isEmpty());
    const auto loaded = sequences.getQueryInterface()->getSequenceContainerById(id);
    ASSERT_TRUE(loaded);
    const auto step = loaded->getQueryInterface()
                          ->getSequenceByName(QStringLiteral("main"))
                          ->getStepsQueryInterface()
                          ->getStepByName(QStringLiteral("init"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->getTimeout(), 1500);
    EXPECT_EQ(step->getMetadata(QStringLiteral("comment")).toString(),
              QStringLiteral("first step"));
    EXPECT_EQ(step->getNextStep(QStringLiteral("NEXT")), QStringLiteral("done"));
}
