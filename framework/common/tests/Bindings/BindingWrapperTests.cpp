/*
 * Checks the classes that reach an attribute through a path or through a name chosen by the
 * caller, against the repository behind AppConfig(). A typical test makes paths of its own,
 * creates the attributes, builds the wrapper, changes a value on one side and reads it on the
 * other. CreateAttribute returns only after the report of the creation has been dispatched, so the
 * reports counted later come from the test's own writes. WriteAttribute returns once the value is
 * stored, but the report of that write can come later, which is why signals and handlers are
 * awaited with WaitUntil.
 */
#include "Bindings/BindingsTestSupport.h"

#include <Utilities/AttributeWrapper.h>
#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/BindingWrapper.h>

#include <QSignalSpy>

namespace BindingsTests {
namespace {

using Utilities::AttributeWrapper;
using Utilities::BindingAttributeWrapper;
using Utilities::BindingNotificationWrapper;
using Utilities::BindingWrapper;

TEST(AttributeWrapper, ReadsAndWritesItsAttributeOnceItExists)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("wrapped");
    AttributeWrapper wrapper(path, Bramlet::Notification::PostUpdate);
    EXPECT_EQ(wrapper.getAttributePath(), path);
    // The wrapper is made before its attribute and is not told of the creation below, so validity
    // has to follow the repository. Until then a read gives the default of the asked type: false,
    // or an empty string.
    EXPECT_FALSE(wrapper.isValid());
    EXPECT_FALSE(wrapper.getValue<bool>());
    EXPECT_EQ(wrapper.getValue<QString>(), QString());

    ASSERT_TRUE(CreateAttribute(path, false));
    EXPECT_TRUE(wrapper.isValid());
    // The attribute was created with a bool, yet the int replaces it: the first value does not fix
    // the type. Reads convert from then on, so 5 comes back as "5" and as true.
    wrapper.setValue<int>(5);
    EXPECT_EQ(ReadAttribute(path), QVariant(5));
    EXPECT_EQ(wrapper.getValue<QString>(), "5");
    EXPECT_TRUE(wrapper.getValue<bool>());

    const QStringList elements = AppConfig()->getPathElementsFromPath(path);
    AttributeWrapper fromElements(elements, Bramlet::Notification::AnyUpdatePoint);
    EXPECT_EQ(fromElements.getAttributePath(), path);
    // Moves the path away first, so that the assignment has something to replace. It must carry
    // over the synchronization point too: AnyUpdatePoint becomes PostUpdate.
    fromElements.setAttributePath(QStringLiteral("elsewhere"));
    fromElements = wrapper;
    EXPECT_EQ(fromElements.getAttributePath(), path);
    EXPECT_EQ(fromElements.getSynchronizationPoint(), Bramlet::Notification::PostUpdate);
    EXPECT_EQ(fromElements.getValue<int>(), 5);
}

TEST(AttributeWrapper, WithoutRepositoryIsNeverValidAndWritesNothing)
{
    AttributeWrapper wrapper(nullptr, QStringList{"a", "b"}, Bramlet::Notification::PostUpdate);
    EXPECT_EQ(wrapper.getAttributePath(), QString());
    // Without a repository a path given as one string is kept as it is, while a list of elements
    // is ignored: the constructor's list leaves the path empty, and {"x", "y"} does not replace
    // "kept".
    wrapper.setAttributePath(QStringLiteral("kept"));
    wrapper.setAttributePath(QStringList{"x", "y"});
    EXPECT_EQ(wrapper.getAttributePath(), "kept");
    EXPECT_FALSE(wrapper.isValid());
    wrapper.setValue<int>(3);
    EXPECT_EQ(wrapper.getValue<int>(), 0);
}

TEST(BindingAttributeWrapper, KeepsTheFirstWrapperUnderAName)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    BindingAttributeWrapper registry;
    // A binding may name an attribute that does not exist yet. The second call fails on the name
    // alone, although its path differs, and leaves the first wrapper in place.
    EXPECT_TRUE(registry.addBinding("shot", "not.yet.there", Bramlet::Notification::PostUpdate));
    EXPECT_FALSE(registry.addBinding("shot", "other.path", Bramlet::Notification::PostUpdate));
    const AttributeWrapper::Ptr held = registry.get("shot");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getAttributePath(), "not.yet.there");

    EXPECT_FALSE(registry.removeBinding("unknown"));
    EXPECT_TRUE(registry.removeBinding("shot"));
    EXPECT_FALSE(registry.get("shot"));
    EXPECT_FALSE(std::as_const(registry).get("shot"));
    // The pointer taken before the removal still holds the wrapper; the registry only gives up its
    // own entry.
    EXPECT_EQ(held->getAttributePath(), "not.yet.there");
}

// The creation and the write that a binding record asks for are reported to the caller.
TEST(BindingWrapper, AddNewBindingReportsWhetherTheAttributeHoldsItsValue)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString existing = UniquePath("existing");
    const QString refusing = UniquePath("refusing");
    ASSERT_TRUE(CreateAttribute(existing, 1));
    ASSERT_TRUE(CreateRefusingAttribute(refusing, 1));

    struct Case
    {
        const char *name;
        // The tests show the order of the fields: name, path, value, whether updates are reported,
        // whether the name gives access to the value, and whether an existing value is
        // overwritten.
        BindingWrapper::AttributeData data;
        bool result;
        // The attribute to read after the call and the value it must hold. For records without a
        // name or path this is the existing attribute, which must still be 1.
        QString path;
        QVariant value;
    };
    const QString created = UniquePath("created");
    // The order matters because several cases share one attribute: it stays 1 until the
    // overwriting case stores 3, so that case has to follow the ones that expect 1.
    const QList<Case> cases{
        {"empty name", {"", existing, 9, false, true, true}, false, existing, 1},
        {"empty path", {"b", "", 9, false, true, true}, false, existing, 1},
        {"missing is created", {"c", created, 7, false, false, false}, true, created, 7},
        {"existing is kept", {"d", existing, 9, false, false, false}, true, existing, 1},
        {"existing is overwritten", {"e", existing, 3, false, false, true}, true, existing, 3},
        {"refused write", {"f", refusing, 4, false, false, true}, false, refusing, 1},
    };
    BindingWrapper bindings;
    for (const Case &c : cases) {
        EXPECT_EQ(bindings.addNewBinding(c.data), c.result) << c.name;
        EXPECT_EQ(ReadAttribute(c.path), c.value) << c.name;
    }
    // No record used this name, so the caller's fallback comes back.
    EXPECT_EQ(bindings.getValue<int>("a", -1), -1);

    // The six-argument form takes the name as path when none is given.
    const QString byName = UniquePath("by_name");
    // An empty path is refused in a record, as the second case shows, but accepted here. The
    // attribute is missing, so it is created with 11.
    EXPECT_TRUE(bindings.addNewBinding(byName, QString(), 11, false, true, false));
    EXPECT_EQ(ReadAttribute(byName), QVariant(11));
    EXPECT_EQ(bindings.getValue<int>(byName, -1), 11);
}

TEST(BindingWrapper, ReportsUpdatesTaggedWithTheBindingName)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString watched = UniquePath("watched");
    const QString bound = UniquePath("bound");
    const QString second = UniquePath("second");
    const QString refusing = UniquePath("refusing");
    // Created beforehand: a creation under a watching binding would be reported too.
    for (const auto &[path, value] :
         {qMakePair(watched, 1), qMakePair(bound, 2), qMakePair(second, 3)})
        ASSERT_TRUE(CreateAttribute(path, value));
    ASSERT_TRUE(CreateRefusingAttribute(refusing, 0));
    // Two records share the name "bound" but have different paths, and only the second of them
    // asks for reports. No record overwrites, so the values created above stay.
    BindingWrapper bindings({{"watched", watched, 1, true, false, false},
                             {"bound", bound, 2, false, true, false},
                             {"bound", second, 3, true, true, false},
                             {"refusing", refusing, 0, true, false, false}});
    QSignalSpy updates(&bindings, &BindingWrapper::updateSuccessful);
    QSignalSpy failures(&bindings, &BindingWrapper::updateFailed);

    // Notifying only: reported under its name, but not reachable by it.
    EXPECT_EQ(WriteAttribute(watched, 10), Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 1; }));
    EXPECT_EQ(updates.at(0).at(0), QVariant("watched"));
    EXPECT_EQ(updates.at(0).at(1), QVariant(watched));
    EXPECT_EQ(updates.at(0).at(2), QVariant(10));
    EXPECT_EQ(bindings.getValue<int>("watched", -1), -1);

    // The first record keeps the name; the second path is watched all the same.
    EXPECT_EQ(bindings.getValue<int>("bound", -1), 2);
    EXPECT_TRUE(bindings.setValue<int>("bound", 20));
    EXPECT_FALSE(bindings.setValue<int>("missing", 20));
    ASSERT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(bound) == QVariant(20); }));
    EXPECT_EQ(WriteAttribute(second, 30), Bramlet::Notification::UpdateSucceeded);
    // The write of 20 adds no report, since the record that owns the name does not ask for any.
    // The second report therefore belongs to the 30 written to the other path.
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 2; }));
    EXPECT_EQ(updates.at(1).at(0), QVariant("bound"));
    EXPECT_EQ(updates.at(1).at(1), QVariant(second));

    EXPECT_NE(WriteAttribute(refusing, 5), Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return failures.count() == 1; }));
    EXPECT_EQ(failures.at(0).at(0), QVariant("refusing"));
    EXPECT_EQ(failures.at(0).at(2).value<Bramlet::Notification::UpdatePoint>(),
              Bramlet::Notification::PostUpdate);
    EXPECT_EQ(failures.at(0).at(3).value<Bramlet::Notification::UpdateResult>(),
              Bramlet::Notification::UpdateError);
    // The report carries the value that was refused, not the 0 that is still stored.
    EXPECT_EQ(failures.at(0).at(4), QVariant(5));
    // A refused write must not count as a success as well.
    EXPECT_EQ(updates.count(), 2);
}

TEST(BindingNotificationWrapper, HandsTypedValuesToHandlers)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("typed");
    ASSERT_TRUE(CreateAttribute(path, 0));
    BindingNotificationWrapper bindings;
    QList<double> values;
    QStringList identified;
    // The template argument chooses the type the handler gets: the stored string "2.5" arrives
    // here as the number 2.5, and in the identified binding as text together with its name.
    EXPECT_TRUE(bindings.addBinding<double>([&](const double &value) { values << value; }, path));
    EXPECT_TRUE(bindings.addIdentifiedBinding<QString>(
        "level", [&](const QString &id, const QString &value) { identified << id + "=" + value; },
        path));
    EXPECT_EQ(WriteAttribute(path, QStringLiteral("2.5")), Bramlet::Notification::UpdateSucceeded);
    // Waits for both handlers, because one having run says nothing about the other.
    ASSERT_TRUE(Testing::WaitUntil([&] { return values.size() == 1 && identified.size() == 1; }));
    EXPECT_EQ(values, QList<double>{2.5});
    EXPECT_EQ(identified, QStringList{"level=2.5"});
}

} // namespace
} // namespace BindingsTests
