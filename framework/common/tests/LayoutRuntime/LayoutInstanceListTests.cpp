/*
 * Checks the list of layout entries an application keeps and mirrors into the configuration
 * repository. Each entry appears twice below the entry root, as an object under "instances" and as
 * JSON text under "json", and disappears from both on removal. Requests arrive through direct
 * calls or through writes into the "add" and "remove" attributes; written ones are handled later,
 * so the tests wait for their effect. The fixture records both signals in told and toldRemoved,
 * which show requests, while entries() shows what was really kept.
 */
#include <Utilities/Layout/LayoutInstanceList.h>

#include "Framework/FrameworkCore.h"

#include <Shared/Layout/LayoutApplicationEntryConverter.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/Repositories.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QThread>

#include <memory>
#include <vector>

namespace LayoutRuntimeTests {
namespace {

using Shared::Layout::LayoutApplicationEntryConstPtr;
using Utilities::Layout::LayoutInstanceList;
using Utilities::Layout::LayoutInstanceListConstPtr;
using Utilities::Layout::LayoutInstanceListPtr;

// The tag is inserted only if there is one, so the identification is "A" without a tag and "B#t"
// with the tag "t".
LayoutApplicationEntryConstPtr InstanceListEntry(const QString &identifier,
                                                 const QString &tag = QString())
{
    QJsonObject object{{"name", QJsonObject{{"default", identifier}}}, {"order", 1}};
    if (!tag.isEmpty())
        object.insert("tag", tag);
    return Shared::Layout::LayoutApplicationEntryConverter::
        ConvertJsonToLayoutApplicationEntryInstance(identifier,
                                                    QVariant::fromValue(QJsonDocument(object)));
}

// Null entries are given a visible name, since the list passes a null request on to its listeners
// and the recorded signals may therefore contain one.
QStringList Identifications(const QList<LayoutApplicationEntryConstPtr> &entries)
{
    QStringList identifications;
    for (const auto &entry : entries)
        identifications << (entry ? entry->getIdentification() : QStringLiteral("<null>"));
    return identifications;
}

// A list of its own below a prefix of its own, owned the way the layout client owns it, with
// the entry root and a record of the list's signals.
class LayoutInstanceListTest : public ::testing::Test
{
protected:
    // A failed assertion in here ends the set-up and Google Test then skips the test body, so the
    // tests can use the list without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
        prefix = Testing::UniqueName(QStringLiteral("layoutlist_tests"));
        list = LayoutInstanceListPtr(
            new LayoutInstanceList(
                std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix}),
                "App"),
            [](LayoutInstanceList *object) { object->deleteLater(); });
        // Has to match the path the list builds from its prefix and the application name "App".
        // Write() and EntryAttributes() both work relative to it.
        root = prefix + ".modules.layouts.App.layout.entries";
        QObject::connect(list.get(), &LayoutInstanceList::newEntryAdded,
                         [this](const LayoutApplicationEntryConstPtr &entry) { told << entry; });
        QObject::connect(list.get(), &LayoutInstanceList::existingEntryRemoved,
                         [this](const QString &identification) { toldRemoved << identification; });
        // Written into right after construction, as other modules may do.
        const auto query = Testing::AppConfig()->getAttributesQueryInterface();
        // Both attributes must be there as soon as the constructor returns, without any events
        // being served in between.
        ASSERT_TRUE(query->getAttribute(root + ".add"));
        ASSERT_TRUE(query->getAttribute(root + ".remove"));
    }

    // The entry attributes below the entry root, as "instances.A json.A".
    std::string EntryAttributes() const
    {
        QStringList paths;
        for (const auto &pattern : {root + ".instances.*", root + ".json.*"}) {
            for (const auto &attribute :
                 Testing::AppConfig()->getAttributesQueryInterface()->queryAttributes(pattern))
                paths << attribute->getPath().mid(root.size() + 1);
        }
        paths.sort();
        return paths.join(' ').toStdString();
    }
    // Waits for the repository to settle on the expected entry attributes.
    ::testing::AssertionResult EntryAttributesAre(const std::string &expected) const
    {
        if (Testing::WaitUntil([&] { return EntryAttributes() == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "entry attributes are \"" << EntryAttributes() << "\"";
    }

    // True means only that the write was accepted. The list changes later, so callers wait for the
    // effect.
    bool Write(const QString &name, const QVariant &value)
    {
        return Testing::WriteAttribute(Testing::AppConfig(), root + "." + name, value);
    }

    Testing::LogCapture capture;
    QString prefix;
    QString root;
    LayoutInstanceListPtr list;
    QList<LayoutApplicationEntryConstPtr> told;
    QStringList toldRemoved;
};

TEST_F(LayoutInstanceListTest, MirrorsEntriesBelowTheEntryRootAndPublishesThemAsText)
{
    const auto appConfig = Testing::AppConfig();
    // Publishes the list object itself at the node above its entry attributes, so that the
    // conversion to text can be tested through the repository.
    ASSERT_TRUE(
        Testing::CreateAttribute(appConfig, root + ".instances", QVariant::fromValue(list)));
    const auto a = InstanceListEntry("A");
    list->addLayoutEntry(a);
    list->addLayoutEntry(InstanceListEntry("B", "t"));

    EXPECT_EQ(list->getId(), prefix + ".modules");
    EXPECT_EQ(Identifications(list->entries()), QStringList({"A", "B#t"}));
    QVariant text;
    // Reading with a string type converts the list pointer into its identifications joined by ";".
    // The pointer to a const list needs its own conversion, which is checked right after.
    ASSERT_TRUE(appConfig->getAttributesQueryInterface()->readAttributeValue(
        root + ".instances", text, QMetaType::QString));
    EXPECT_EQ(text.toString(), "A;B#t");
    EXPECT_EQ(QVariant::fromValue(LayoutInstanceListConstPtr(list)).toString(), "A;B#t");
    EXPECT_TRUE(EntryAttributesAre("instances.A instances.B#t json.A json.B#t"));
    const auto stored =
        appConfig->getAttributesQueryInterface()->getAttribute(root + ".instances.A");
    ASSERT_TRUE(stored);
    // Compares pointers: the attribute has to hold the very entry that was added, not an equal
    // copy.
    EXPECT_EQ(stored->getValue<LayoutApplicationEntryConstPtr>({}), a);
    const auto json = appConfig->getAttributesQueryInterface()->getAttribute(root + ".json.A");
    ASSERT_TRUE(json);
    // The text must be the compact form of the converter's output. An indented form with the same
    // content would fail this comparison.
    EXPECT_EQ(json->getValue<QString>({}),
              QJsonDocument(Shared::Layout::LayoutApplicationEntryConverter::
                                ConvertLayoutApplicationEntryInstanceToJson(a))
                  .toJson(QJsonDocument::Compact));

    EXPECT_TRUE(list->removeLayoutEntry("A"));

    EXPECT_EQ(Identifications(list->entries()), QStringList({"B#t"}));
    EXPECT_TRUE(EntryAttributesAre("instances.B#t json.B#t"));
    EXPECT_EQ(toldRemoved, QStringList({"A"}));
}

TEST_F(LayoutInstanceListTest, KeepsOneEntryPerIdentificationButTellsEveryRequest)
{
    const auto first = InstanceListEntry("X", "a");
    // Setting an empty list on an empty list emits no signal.
    list->setLayoutEntries({});
    EXPECT_TRUE(told.isEmpty());

    // Both entries have the identifier "X" but different tags, so they count as two entries and
    // cause no warning.
    list->setLayoutEntries({first, InstanceListEntry("X", "b")});
    EXPECT_EQ(Identifications(told), QStringList({"X#a", "X#b"}));
    EXPECT_FALSE(capture.contains("LayoutInstanceList::"));

    // A second "X#a" and a null entry are both announced but not kept.
    list->addLayoutEntry(InstanceListEntry("X", "a"));
    list->addLayoutEntry(nullptr);

    EXPECT_EQ(Identifications(told), QStringList({"X#a", "X#b", "X#a", "<null>"}));
    // Compares pointers, so the first "X#a" must still be in place and not replaced by the later
    // one with the same identification.
    EXPECT_EQ(list->entries(), QList<LayoutApplicationEntryConstPtr>({first, told.at(1)}));
    // Only the duplicate is logged. The null entry is passed over without a warning from the list.
    EXPECT_EQ(capture.lines().filter("LayoutInstanceList::").size(), 1);
    EXPECT_TRUE(capture.contains("LayoutInstanceList::onNewEntryAdded() can not add the requested "
                                 "entry=X#a, entry exists already in application=App"));

    // "X" alone matches neither "X#a" nor "X#b". The direct call returns false and emits nothing,
    // whereas a removal written into the attribute is announced even when the entry is unknown.
    EXPECT_FALSE(list->removeLayoutEntry("X"));
    EXPECT_TRUE(toldRemoved.isEmpty());
    EXPECT_EQ(list->entries().size(), 2);
}

TEST_F(LayoutInstanceListTest, AddAndRemoveAttributesChangeTheList)
{
    // "B" comes first in the text but "A" first in the list, because the members of a JSON object
    // are read in name order.
    ASSERT_TRUE(Write("add", QStringLiteral(R"({"B": {"order": 2, "tag": "t"}, "A": {}})")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return list->entries().size() == 2; }, 5000));
    EXPECT_EQ(Identifications(list->entries()), QStringList({"A", "B#t"}));

    // The unknown name is written first, so once the list has shrunk to one entry both requests
    // have been handled, in the order they were written.
    ASSERT_TRUE(Write("remove", QStringLiteral("Nope")));
    ASSERT_TRUE(Write("remove", QStringLiteral("A")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return list->entries().size() == 1; }, 5000));

    EXPECT_EQ(toldRemoved, QStringList({"Nope", "A"}));
    EXPECT_TRUE(capture.contains("LayoutInstanceList::onExistingEntryRemoved() can not remove the "
                                 "requested entry=Nope, entry not found in application=App"));
    EXPECT_TRUE(EntryAttributesAre("instances.B#t json.B#t"));
}

// A write into "add" or "remove" holds that attribute's lock, and the list's handlers write
// through the repository, whose locks come before it: they run once the write has let go.
TEST_F(LayoutInstanceListTest, WrittenRequestsAreHandledOnceTheWriteHasReleasedTheAttribute)
{
    // Keeps the reader threads until the test ends instead of destroying them inside the signal
    // handler. It is declared before the lambda that fills it.
    std::vector<std::unique_ptr<Testing::AttributeReaderThread>> readers;
    QStringList heldWhileHandled;
    // Called inside a signal, it lets another thread read the written attribute. If the write
    // still held the lock, that read could not finish within the 5 seconds and the name would be
    // noted.
    const auto expectReleased = [&](const QString &name) {
        readers.push_back(std::make_unique<Testing::AttributeReaderThread>(Testing::AppConfig(),
                                                                           root + "." + name));
        if (!readers.back()->readWithin(5000))
            heldWhileHandled << name;
    };
    QObject::connect(list.get(), &LayoutInstanceList::newEntryAdded,
                     [&] { expectReleased(QStringLiteral("add")); });
    QObject::connect(list.get(), &LayoutInstanceList::existingEntryRemoved,
                     [&] { expectReleased(QStringLiteral("remove")); });

    ASSERT_TRUE(Write("add", QStringLiteral(R"({"A": {}})")));
    ASSERT_TRUE(Write("remove", QStringLiteral("A")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return toldRemoved.size() == 1; }, 5000));

    // Both handlers have to have run, otherwise an empty heldWhileHandled would prove nothing.
    EXPECT_EQ(Identifications(told), QStringList({"A"}));
    EXPECT_TRUE(heldWhileHandled.isEmpty()) << heldWhileHandled.join(' ').toStdString();
    EXPECT_TRUE(EntryAttributesAre(""));
}

TEST_F(LayoutInstanceListTest, RequestsFromAnotherThreadReachTheListInTheGuiThread)
{
    QList<QThread *> threads;
    // With the list as context object the lambda runs in the list's thread. The comparison further
    // down also expects a single element, so the entry must be announced exactly once.
    QObject::connect(list.get(), &LayoutInstanceList::newEntryAdded, list.get(),
                     [&threads] { threads << QThread::currentThread(); });
    const auto entry = InstanceListEntry("W");
    // The removal has to be handled after the addition although both come from another thread and
    // by different routes. In reverse order "W" would stay in the list.
    QThread *const requester = QThread::create([&] {
        list->addLayoutEntry(entry);
        Write("remove", QStringLiteral("W"));
    });
    requester->start();
    // The GUI thread blocks here, so neither request may need it in order to return. Their effects
    // come only with the events served by WaitUntil below.
    ASSERT_TRUE(requester->wait(10000));
    delete requester;

    ASSERT_TRUE(Testing::WaitUntil([&] { return toldRemoved.size() == 1; }, 5000));
    EXPECT_TRUE(list->entries().isEmpty());
    EXPECT_EQ(threads, QList<QThread *>({QThread::currentThread()}));
    EXPECT_TRUE(EntryAttributesAre(""));
}

TEST_F(LayoutInstanceListTest, AttributesOutliveTheList)
{
    list->addLayoutEntry(InstanceListEntry("A"));
    // Only schedules the deletion, so the next line delivers the deferred delete event to really
    // destroy the list before the attributes are checked.
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto query = Testing::AppConfig()->getAttributesQueryInterface();
    EXPECT_TRUE(query->getAttribute(root + ".add"));
    EXPECT_TRUE(query->getAttribute(root + ".remove"));
    EXPECT_TRUE(EntryAttributesAre("instances.A json.A"));
    // Writes still succeed without the list, but nobody acts on them: "B" does not appear and "A"
    // is not removed.
    EXPECT_TRUE(Write("add", QStringLiteral(R"({"B": {}})")));
    EXPECT_TRUE(Write("remove", QStringLiteral("A")));
    // Gives a request that might still be queued the chance to run. Without it the following check
    // could pass at once, before any late change took place.
    QCoreApplication::processEvents();
    EXPECT_TRUE(EntryAttributesAre("instances.A json.A"));
}

} // namespace
} // namespace LayoutRuntimeTests
