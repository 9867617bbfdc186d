/*
 * Loads measurement sequences from JSON into a repository and checks what the query objects read
 * back from the stored nodes. The fixture makes a provider in its own context; load() hands data
 * to its manipulation interface and gets a container id, and query() finds the container by that
 * id. containerPath() turns the same id into the repository path of an element, so that a test can
 * check or change a stored value without going through the query objects. Tests thus load first,
 * assert the id, and only then look up and read.
 */
#include "AmbriskTestSupport.h"

#include <Ambrisk/Sequences/utils/SequenceRepositoryProvider.h>

#include "Testing/LogCapture.h"

#include <QFileInfo>

#include <functional>

using Ambrisk::Sequences::Interfaces::SequenceContainerTemplate;

namespace {

// Each part serves a check below: "nested" and "empty" are values that are not read back, steps
// "a" to "c" cover "=", a missing "*" and missing transitions, and "x" has no type name yet still
// loads. A new step here changes the expected step count of 5.
const char SequenceRepositoryTestsAccess[] = R"({
    "name": "access",
    "startingSequence": "main",
    "sequences": {
        "main": {
            "startingStep": "init",
            "metadata": { "author": "tester", "nested": { "a": 1 } },
            "variables": { "text": "hello", "number": 5, "object": { "n": 7, "empty": {} } },
            "steps": {
                "init": {
                    "typeName": "fennick.wait",
                    "timeout": 1500,
                    "skipReturnValue": "NEXT",
                    "nextSteps": { "NEXT": "a", "*": "b" },
                    "typeParameters": { "duration": 100 }
                },
                "a": { "typeName": "t", "nextSteps": { "*": "=" } },
                "b": { "typeName": "t", "nextSteps": { "ERROR": "=" } },
                "c": { "typeName": "t" },
                "x": { "skipReturnValue": "NEXT" }
            }
        },
        "second": { "startingStep": "s", "steps": { "s": { "typeName": "t" } } }
    }
})";

} // namespace

// Each test gets a provider of its own, so the expectations on the whole list of container ids see
// no container of another test.
class SequenceRepository : public AmbriskTesting::RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        m_sequences = std::make_shared<Ambrisk::Sequences::utils::SequenceRepositoryProvider>(
            Ambrisk::utils::MeasurementLogicContextContainer(
                uniqueContext(), QStringLiteral("sequence_containers")));
    }

    // The variant may hold JSON text, a QFileInfo or a SequenceContainerTemplate; the tests use
    // all three. A refused container shows as an empty id, which callers check before they build
    // paths with it.
    QString load(const QVariant &data) const
    {
        return m_sequences->getManipulationInterface()->loadSequenceContainer(data);
    }
    Ambrisk::Sequences::Interfaces::SequenceRepositoryQueryInterface::Ptr query() const
    {
        return m_sequences->getQueryInterface();
    }
    // The elements after the id follow the nesting of the JSON: {"sequences", "main", "variables",
    // "device"} leads to the stored value of that member. Without elements the result is the path
    // of the container itself.
    QString containerPath(const QString &id, const QStringList &elements = {}) const
    {
        return join(QStringList{m_sequences->getAbsolutePath(QStringLiteral("containers")), id} +
                    elements);
    }

    std::shared_ptr<Ambrisk::Sequences::utils::SequenceRepositoryProvider> m_sequences;
};

TEST_F(SequenceRepository, TemplateLoadsWithItsPlaceholdersIntoASubtreeOfItsOwn)
{
    // The second argument maps a placeholder to its replacement. Without it the file keeps the
    // placeholder as plain text, as the second load in this test shows.
    const QString id = load(QVariant::fromValue(SequenceContainerTemplate(
        QVariant::fromValue(QFileInfo(QStringLiteral(":/AmbriskTests/sequences/Template.json"))),
        {{"%DEVICE_PATH%", "devices.unit1"}})));
    // Only the length of the id is pinned, not its content. The test stops here on failure because
    // each path below contains the id.
    ASSERT_EQ(id.size(), 38);

    // Three places show how far the replacement reaches: a value that is the placeholder alone,
    // one where it is part of a longer text ("devices.unit1.connection"), and one in a second
    // sequence.
    EXPECT_EQ(valueAt(containerPath(id, {"sequences", "main", "variables", "device"})).toString(),
              QStringLiteral("devices.unit1"));
    EXPECT_EQ(valueAt(containerPath(
                          id, {"sequences", "main", "steps", "connect", "typeParameters", "path"}))
                  .toString(),
              QStringLiteral("devices.unit1.connection"));
    EXPECT_EQ(valueAt(containerPath(id, {"sequences", "measure", "steps", "start", "typeParameters",
                                         "device"}))
                  .toString(),
              QStringLiteral("devices.unit1"));

    EXPECT_TRUE(query()->getSequenceContainerIds().contains(id));
    const auto container = query()->getSequenceContainerById(id);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getQueryInterface()->getName(), QStringLiteral("unit measurement"));
    EXPECT_EQ(container->getQueryInterface()->getStartingSequence(), QStringLiteral("main"));

    // The same file without an environment loads again, as a container of its own.
    const QString plain =
        load(QVariant::fromValue(QFileInfo(":/AmbriskTests/sequences/Template.json")));
    ASSERT_FALSE(plain.isEmpty());
    // Loading the same file twice gives two ids and two subtrees, so the replaced text of the
    // first load cannot show up in the second.
    EXPECT_NE(plain, id);
    EXPECT_EQ(
        valueAt(containerPath(plain, {"sequences", "main", "variables", "device"})).toString(),
        QStringLiteral("%DEVICE_PATH%"));
}

TEST_F(SequenceRepository, RefusedContainerRegistersNothing)
{
    // The capture has to exist before the load, since the refusal is logged during it.
    Testing::LogCapture capture;
    // Cutting out the name together with its comma leaves well-formed JSON, so the refusal comes
    // from the schema check and not from the parser.
    EXPECT_TRUE(load(QString::fromUtf8(SequenceRepositoryTestsAccess)
                         .remove(QStringLiteral(R"("name": "access",)")))
                    .isEmpty());
    EXPECT_TRUE(capture.contains("JSON data failed validation against schema."));
    EXPECT_TRUE(query()->getSequenceContainerIds().isEmpty());
}

TEST_F(SequenceRepository, RemovedContainerIsNotFoundButItsSubtreeStays)
{
    const QString id = load(QString::fromUtf8(SequenceRepositoryTestsAccess));
    ASSERT_FALSE(id.isEmpty());
    // Fetched before the removal, because afterwards the id no longer leads to the container.
    const auto held = query()->getSequenceContainerById(id);
    ASSERT_TRUE(held);

    EXPECT_TRUE(m_sequences->getManipulationInterface()->removeSequenceContainer(id));
    EXPECT_FALSE(query()->getSequenceContainerById(id));
    EXPECT_FALSE(query()->getSequenceContainerIds().contains(id));
    // The container held since before the removal still answers with its name: removal takes the
    // id out of the lookup but leaves the stored data readable.
    EXPECT_EQ(held->getQueryInterface()->getName(), QStringLiteral("access"));
}

TEST_F(SequenceRepository, BuilderCacheKeepsOneBuilderPerName)
{
    const auto manipulation = m_sequences->getManipulationInterface();
    const auto first = manipulation->getSequenceContainerBuilder(QStringLiteral("one"));
    // Compares the returned builders themselves, not their content: the same name has to give the
    // same object again, and another name a different one.
    EXPECT_EQ(manipulation->getSequenceContainerBuilder(QStringLiteral("one")), first);
    EXPECT_NE(manipulation->getSequenceContainerBuilder(QStringLiteral("two")), first);
}

TEST_F(SequenceRepository, SequencesAndStepsReadTheStoredContainer)
{
    const QString id = load(QString::fromUtf8(SequenceRepositoryTestsAccess));
    ASSERT_FALSE(id.isEmpty());
    const auto container = query()->getSequenceContainerById(id)->getQueryInterface();
    auto names = container->getSequenceNames();
    // Sorted so that the comparison does not depend on the order in which the names are returned.
    names.sort();
    EXPECT_EQ(names, (QStringList{"main", "second"}));

    // Looking up an unknown sequence is an ordinary miss: a null result and no log entry. The
    // emptiness check must stay ahead of the read of step "x" further down, which does log into
    // this same capture.
    Testing::LogCapture capture;
    EXPECT_FALSE(container->getSequenceByName(QStringLiteral("unknown")));
    EXPECT_TRUE(capture.messages().isEmpty());
    // "*" asks for some sequence without naming it. Which one comes back is left open, so the test
    // only requires its name to be one of the two.
    const auto any = container->getSequenceByName(QStringLiteral("*"));
    ASSERT_TRUE(any);
    EXPECT_TRUE(names.contains(any->getName()));

    const auto sequence = container->getSequenceByName(QStringLiteral("main"));
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->getName(), QStringLiteral("main"));
    EXPECT_EQ(sequence->getStartingStep(), QStringLiteral("init"));
    EXPECT_EQ(sequence->getMetadata(QStringLiteral("author")).toString(), QStringLiteral("tester"));
    // Only plain values are read as metadata; for a member that is itself an object the result is
    // an invalid variant.
    EXPECT_FALSE(sequence->getMetadata(QStringLiteral("nested")).isValid());
    const QVariantMap variables = sequence->getVariables();
    EXPECT_EQ(variables.value("text").toString(), QStringLiteral("hello"));
    EXPECT_EQ(variables.value("number").toInt(), 5);
    const QVariantMap object = variables.value("object").toMap();
    EXPECT_EQ(object.value("n").toInt(), 7);
    // An object without members leaves no valid value in the map, while its sibling "n" is read as
    // usual.
    EXPECT_FALSE(object.value("empty").isValid());

    const auto steps = sequence->getStepsQueryInterface();
    // The five are init, a, b, c and x; a step without a type name counts too.
    EXPECT_EQ(steps->getStepCount(), 5);
    EXPECT_FALSE(steps->getStepByIndex(0));
    EXPECT_FALSE(steps->getStepByName(QStringLiteral("missing")));

    // An exact name wins over "*", so init leads to "a" for NEXT and to "b" for OTHER. A target of
    // "=" stands for the result itself: "wait_for_idle" in step a gives "wait_for_idle". With
    // neither a match nor "*", or with no transitions as in step c, the next step is empty.
    const struct
    {
        const char *step;
        QString result;
        QString next;
    } transitions[] = {
        {"init", "NEXT", "a"},   {"init", "OTHER", "b"}, {"a", "wait_for_idle", "wait_for_idle"},
        {"b", "ERROR", "ERROR"}, {"b", "NEXT", ""},      {"c", "NEXT", ""},
    };
    for (const auto &row : transitions) {
        EXPECT_EQ(steps->getStepByName(row.step)->getNextStep(row.result), row.next)
            << row.step << " " << row.result.toStdString();
    }

    const auto init = steps->getStepByName(QStringLiteral("init"));
    EXPECT_EQ(init->getName(), QStringLiteral("init"));
    EXPECT_EQ(init->getTypeName(), QStringLiteral("fennick.wait"));
    EXPECT_EQ(init->getTimeout(), 1500);
    EXPECT_EQ(init->getSkipReturnValue(), QStringLiteral("NEXT"));
    EXPECT_EQ(init->getTypeParameters().value("duration").toInt(), 100);
    const auto plain = steps->getStepByName(QStringLiteral("c"));
    // A step that leaves out its timeout and skip value reads as 0 and an empty string.
    EXPECT_EQ(plain->getTimeout(), 0);
    EXPECT_EQ(plain->getSkipReturnValue(), QString());

    // The missing type name does not hide the step: it is found, reads as an empty type name, and
    // the read logs the full path of the absent attribute.
    const auto untyped = steps->getStepByName(QStringLiteral("x"));
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->getTypeName(), QString());
    EXPECT_TRUE(
        capture.contains("Step::getTypeName() could not find required TypeName attribute "
                         "at path=" +
                         containerPath(id, {"sequences", "main", "steps", "x", "typeName"})));
}

// A step read pass after pass (as a loop reads it) gives what its stored node holds at each
// read: every change of the sequence between two reads is seen at the next one.
TEST_F(SequenceRepository, StepReadAgainSeesTheSequenceChangedSinceTheLastRead)
{
    const QString id = load(QString::fromUtf8(SequenceRepositoryTestsAccess));
    ASSERT_FALSE(id.isEmpty());
    // The step is looked up once and this one object is read in each row below. Fetching it anew
    // per row would no longer test what the object keeps between reads.
    const auto step = query()
                          ->getSequenceContainerById(id)
                          ->getQueryInterface()
                          ->getSequenceByName(QStringLiteral("main"))
                          ->getStepsQueryInterface()
                          ->getStepByName(QStringLiteral("init"));
    ASSERT_TRUE(step);
    const auto at = [&](const QStringList &elements) {
        return containerPath(id, QStringList{"sequences", "main", "steps", "init"} + elements);
    };
    // Writes straight to the repository, past the step object, so the step has to notice the
    // change by itself. The update result becomes a bool that the rows can assert.
    const auto write = [&](const QStringList &elements, const QVariant &value) {
        return repository()->getAttributesManipulationInterface()->writeAttributeValue(
                   at(elements), value, Bramlet::Notification::PostUpdate) ==
               Bramlet::Notification::UpdateSucceeded;
    };
    // The rows run in order on one stored step, and each starts from what the previous ones left.
    // Moving or removing a row changes the expected values of those after it.
    const struct
    {
        const char *change;
        std::function<bool()> make;
        QString typeName;
        QVariantMap typeParameters;
        QString nextOfNext;
        QString nextOfOther;
        // The parameters' stored types are the ones of the map's values.
        bool exact = false;
    } table[] = {
        {"as loaded", [] { return true; }, "fennick.wait", {{"duration", 100}}, "a", "b"},
        {"type parameter written",
         [&] {
             return write({"typeParameters", "duration"}, 250);
         },
         "fennick.wait",
         {{"duration", 250}},
         "a",
         "b"},
        // Values that compare equal as variants but are not the same value: each is read as
        // it is stored now, never as the map read before holds it.
        {"type parameter written as text",
         [&] {
             // The number 250 becomes the text "250". A plain variant comparison can take the two
             // for equal, so "exact" also compares the stored type.
             return write({"typeParameters", "duration"}, "250");
         },
         "fennick.wait",
         {{"duration", "250"}},
         "a",
         "b",
         true},
        {"type parameter written as a number",
         [&] {
             return write({"typeParameters", "duration"}, 0.5);
         },
         "fennick.wait",
         {{"duration", 0.5}},
         "a",
         "b",
         true},
        {"type parameter written a hair apart",
         [&] {
             // Doubles near 0.5 lie about 1.1e-16 apart, so this sum is a different number from
             // 0.5, though a comparison with a tolerance would take them for the same.
             return write({"typeParameters", "duration"}, 0.5 + 1e-15);
         },
         "fennick.wait",
         {{"duration", 0.5 + 1e-15}},
         "a",
         "b",
         true},
        {"type parameter written as before",
         [&] {
             return write({"typeParameters", "duration"}, 250);
         },
         "fennick.wait",
         {{"duration", 250}},
         "a",
         "b",
         true},
        {"type parameter added",
         [&] {
             return createAttribute(at({"typeParameters", "unit"}), "ms");
         },
         "fennick.wait",
         {{"duration", 250}, {"unit", "ms"}},
         "a",
         "b"},
        {"type name written",
         [&] { return write({"typeName"}, "t"); },
         "t",
         {{"duration", 250}, {"unit", "ms"}},
         "a",
         "b"},
        {"transition added",
         [&] {
             // Until now OTHER had no entry and fell to "*", giving "b". The new entry takes
             // precedence, so the same result now leads to "c".
             return createAttribute(at({"nextSteps", "OTHER"}), "c");
         },
         "t",
         {{"duration", 250}, {"unit", "ms"}},
         "a",
         "c"},
        {"transition written",
         [&] {
             // With "=" as its target, NEXT now leads to a step named like the result, hence
             // "NEXT" instead of "a".
             return write({"nextSteps", "NEXT"}, "=");
         },
         "t",
         {{"duration", 250}, {"unit", "ms"}},
         "NEXT",
         "c"},
        // As many transitions as before, one of them under another name.
        {"transition replaced by another",
         [&] {
             // OTHER falls back to "*" and gives "b" again. The count stays at three transitions
             // (NEXT, "*" and one more), so a check of the count alone would miss the change.
             return deleteAttribute(at({"nextSteps", "OTHER"})) &&
                    createAttribute(at({"nextSteps", "ELSE"}), "c");
         },
         "t",
         {{"duration", 250}, {"unit", "ms"}},
         "NEXT",
         "b"},
        {"transitions deleted",
         [&] { return deleteAttribute(at({"nextSteps"})); },
         "t",
         {{"duration", 250}, {"unit", "ms"}},
         "",
         ""},
        {"step deleted and made again",
         [&] {
             // at({}) is the node of the step itself. Deletion comes first, and the chain stops at
             // the first failure. The step object held since the start must then answer from the
             // new node, with nothing left of the old parameters or transitions.
             return deleteAttribute(at({})) && createAttribute(at({"typeName"}), "again") &&
                    createAttribute(at({"typeParameters", "count"}), 3) &&
                    createAttribute(at({"nextSteps", "*"}), "x");
         },
         "again",
         {{"count", 3}},
         "x",
         "x"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.change);
        // A failed change ends the test, because later rows build on it.
        ASSERT_TRUE(row.make());
        // Twice: the second read goes through what the first kept.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(step->getTypeName(), row.typeName);
            const QVariantMap typeParameters = step->getTypeParameters();
            EXPECT_EQ(typeParameters, row.typeParameters);
            // Of the stored type, and exactly (variants compare numbers loosely).
            for (auto it = row.typeParameters.cbegin();
                 row.exact && it != row.typeParameters.cend(); ++it) {
                const QVariant read = typeParameters.value(it.key());
                EXPECT_EQ(read.userType(), it.value().userType()) << qPrintable(it.key());
                EXPECT_EQ(read.toString(), it.value().toString()) << qPrintable(it.key());
                // Compares the doubles with ==, which tells 0.5 from 0.5 + 1e-15; the map
                // comparison above may not.
                EXPECT_EQ(read.toDouble(), it.value().toDouble()) << qPrintable(it.key());
            }
            EXPECT_EQ(step->getNextStep(QStringLiteral("NEXT")), row.nextOfNext);
            EXPECT_EQ(step->getNextStep(QStringLiteral("OTHER")), row.nextOfOther);
        }
    }
}

TEST_F(SequenceRepository, StartingSequenceIsOnlyTheTopLevelMember)
{
    // The member is placed inside the metadata on purpose. A search through the whole document
    // would find "m" there; the expected result is empty, although "m" is also the name of the one
    // sequence.
    const QString id =
        load(QStringLiteral(R"({"name": "plain", "metadata": {"startingSequence": "m"},
        "sequences": {"m": {"startingStep": "s", "steps": {"s": {"typeName": "t"}}}}})"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(query()->getSequenceContainerById(id)->getQueryInterface()->getStartingSequence(),
              QString());
}
