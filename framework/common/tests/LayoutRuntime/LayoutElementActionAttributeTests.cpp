/*
 * Exercises an attribute object that turns a written value into signals: an "add" object emits one
 * entry per JSON member, a "remove" object emits the written text. A write only accepts the
 * request and returns; the value is read and the signals are emitted later, when the thread owning
 * the object serves its events. The tests therefore write, check that nothing was emitted, call
 * processEvents() and then look at an ActionRecord or the captured log. The action is fixed in the
 * constructor, and an unknown one makes the write itself fail.
 */
#include <Utilities/Layout/LayoutElementActionAttribute.h>

#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

namespace LayoutRuntimeTests {
namespace {

using Shared::Layout::LayoutApplicationEntryConstPtr;
using Utilities::Layout::LayoutElementAction;
using Utilities::Layout::LayoutElementActionAttribute;

// What one attribute object emitted, in order.
struct ActionRecord
{
    // The lambdas capture this, so the record must stay at its address while the attribute can
    // still emit. They have no context object and so run in the emitting thread, which is what
    // makes the recorded thread meaningful.
    explicit ActionRecord(const LayoutElementActionAttribute &attribute)
    {
        QObject::connect(&attribute, &LayoutElementActionAttribute::newEntryAdded,
                         [this](const LayoutApplicationEntryConstPtr &entry) {
                             added << entry;
                             threads << QThread::currentThread();
                         });
        QObject::connect(&attribute, &LayoutElementActionAttribute::existingEntryRemoved,
                         [this](const QString &identification) { removed << identification; });
    }
    QList<LayoutApplicationEntryConstPtr> added;
    // One element per entry in added, at the same index.
    QList<QThread *> threads;
    QStringList removed;
};

// "X" stands before "A" on purpose: entries are expected in name order, so a result in text order
// would be noticed. "X" also has a tag, giving the identification "X#t".
const QByteArray ActionAttributeTwoEntries =
    R"({"X": {"name": {"default": "Ex"}, "order": 7, "tag": "t"},
        "A": {"name": {"default": "Ay"}, "order": 2}})";

TEST(LayoutElementActionAttribute, AddEmitsEveryEntryOfEachSourceFormInNameOrder)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("entries.json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ActionAttributeTwoEntries);
    // Closing flushes the buffered text to disk, so the file is complete when the attribute opens
    // it by path.
    out.close();

    // The last form is a plain string like the first, so a string may be either JSON text or the
    // path of a file that holds it.
    const QList<QPair<const char *, QVariant>> sources{
        {"text", QString::fromUtf8(ActionAttributeTwoEntries)},
        {"document", QVariant::fromValue(QJsonDocument::fromJson(ActionAttributeTwoEntries))},
        {"file information", QVariant::fromValue(QFileInfo(file))},
        {"file path", file}};
    for (const auto &[name, source] : sources) {
        SCOPED_TRACE(name);
        Testing::LogCapture capture;
        const LayoutElementActionAttribute attribute(Utilities::Layout::Add);
        const ActionRecord record(attribute);
        // Starts with a recognisable value, because an add request must report success without
        // touching the value stored in the attribute.
        QVariant stored(QStringLiteral("unchanged"));

        EXPECT_TRUE(attribute.write(stored, source));
        // Nothing is emitted under the write, only once the object's thread serves its events.
        EXPECT_TRUE(record.added.isEmpty());
        QCoreApplication::processEvents();

        EXPECT_EQ(stored, QVariant(QStringLiteral("unchanged")));
        ASSERT_EQ(record.added.size(), 2);
        EXPECT_EQ(record.added.at(0)->getIdentification(), "A");
        // The entry has no "en_US" name, so the lookup falls back to "default".
        EXPECT_EQ(record.added.at(0)->getNameTranslation("en_US"), "Ay");
        EXPECT_EQ(record.added.at(0)->getOrder(), 2);
        EXPECT_EQ(record.added.at(1)->getIdentification(), "X#t");
        EXPECT_EQ(record.added.at(1)->getOrder(), 7);
        EXPECT_TRUE(record.removed.isEmpty());
    }
}

TEST(LayoutElementActionAttribute, MemberThatIsNoObjectGivesADefaultEntry)
{
    Testing::LogCapture capture;
    const LayoutElementActionAttribute attribute(Utilities::Layout::Add);
    const ActionRecord record(attribute);
    QVariant stored;

    // The document is a valid object whose member "N" is a number. The member name is still enough
    // for an entry, with order 0, no names, no icon and a layout object that exists but is not
    // valid.
    EXPECT_TRUE(attribute.write(stored, QStringLiteral(R"({"N": 5})")));
    QCoreApplication::processEvents();

    ASSERT_EQ(record.added.size(), 1);
    const auto entry = record.added.first();
    EXPECT_EQ(entry->getIdentification(), "N");
    EXPECT_TRUE(entry->getNameTranslations().isEmpty());
    EXPECT_EQ(entry->getOrder(), 0);
    EXPECT_TRUE(entry->getIcon().isNull());
    EXPECT_FALSE(entry->getLayout()->isValidLayout());
    EXPECT_TRUE(capture.contains("no order specified"));
}

TEST(LayoutElementActionAttribute, AddRefusesWhatIsNoObjectWithMembers)
{
    // Two different refusals: "{}" is an object but has no members, while "[1, 2]" is valid JSON
    // that is no object. A path to a file that does not exist ends in the same document warning as
    // the array.
    const QList<QPair<QString, QString>> cases{
        {"{}", "LayoutElementActionAttribute::onLayoutEntryAdd() invalid json object received "
               "from data={}"},
        {"[1, 2]", "LayoutElementActionAttribute::onLayoutEntryAdd() invalid json document "
                   "received from data=[1, 2]"},
        {"/no/such/entries.json", "LayoutElementActionAttribute::onLayoutEntryAdd() invalid json "
                                  "document received from data=/no/such/entries.json"}};
    for (const auto &[request, warning] : cases) {
        SCOPED_TRACE(request.toStdString());
        Testing::LogCapture capture;
        const LayoutElementActionAttribute attribute(Utilities::Layout::Add);
        const ActionRecord record(attribute);
        QVariant stored;

        // The write succeeds even for these values, since they are examined only when the events
        // are served. The writer learns of a refusal through the log alone.
        EXPECT_TRUE(attribute.write(stored, request));
        QCoreApplication::processEvents();

        EXPECT_TRUE(capture.contains(warning));
        EXPECT_TRUE(record.added.isEmpty());
    }
}

TEST(LayoutElementActionAttribute, RemoveEmitsTheIdentificationAndReadLeavesTheResult)
{
    const LayoutElementActionAttribute attribute(Utilities::Layout::Remove);
    const ActionRecord record(attribute);
    QVariant stored;

    EXPECT_TRUE(attribute.write(stored, QStringLiteral("X#t")));
    // A remove request takes the text as it is. JSON that an add request would read as entry "A"
    // is emitted here unparsed, as one identification.
    EXPECT_TRUE(attribute.write(stored, QStringLiteral(R"({"A": {}})")));
    EXPECT_TRUE(record.removed.isEmpty());
    QCoreApplication::processEvents();

    EXPECT_EQ(record.removed, QStringList({"X#t", R"({"A": {}})"}));
    EXPECT_TRUE(record.added.isEmpty());
    EXPECT_FALSE(stored.isValid());
    QVariant result(42);
    // Reading reports success but neither copies the stored value nor clears the result, so the 42
    // set before is still there.
    EXPECT_TRUE(attribute.read(QVariant(QStringLiteral("stored")), result));
    EXPECT_EQ(result, QVariant(42));
}

TEST(LayoutElementActionAttribute, CastsToTheCustomAttributeInterfaceByName)
{
    LayoutElementActionAttribute attribute(Utilities::Layout::Add);
    using Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface;
    // The implicit upcast gives the address of the interface part, which both the cast by type and
    // the cast by name must return.
    auto *const interface = static_cast<CustomAttributeDataInterface *>(&attribute);
    EXPECT_EQ(qobject_cast<CustomAttributeDataInterface *>(&attribute), interface);
    // The name is the identifier string of the interface and lacks the outermost namespace of the
    // C++ type. Qt compares this string when casting to an interface, so it has to stay the same
    // on both sides.
    EXPECT_EQ(attribute.qt_metacast("AppConfig::Interfaces::CustomAttributeDataInterface"),
              interface);
}

TEST(LayoutElementActionAttribute, UnknownActionRefusesEveryWrite)
{
    Testing::LogCapture capture;
    // The value 5 is none of the actions the other tests use. The cast is needed to get it past
    // the type of the constructor argument.
    const LayoutElementActionAttribute attribute(static_cast<LayoutElementAction>(5));
    const ActionRecord record(attribute);
    QVariant stored;

    EXPECT_FALSE(attribute.write(stored, QStringLiteral(R"({"A": {}})")));
    EXPECT_FALSE(attribute.write(stored, QStringLiteral("A")));
    QCoreApplication::processEvents();

    // One message per write and none from processEvents(), so a refused write leaves nothing
    // queued behind.
    EXPECT_EQ(capture.messages().size(), 2);
    EXPECT_TRUE(capture.contains(
        "LayoutElementActionAttribute::write() unknown layout element action set=5"));
    EXPECT_TRUE(record.added.isEmpty());
    EXPECT_TRUE(record.removed.isEmpty());
}

TEST(LayoutElementActionAttribute, AddFromAnotherThreadIsReadOnTheObjectsThread)
{
    Testing::LogCapture capture;
    const LayoutElementActionAttribute attribute(Utilities::Layout::Add);
    const ActionRecord record(attribute);

    bool written = false;
    // The lambda takes the locals by reference, which holds only because the test waits for the
    // thread before reading them or leaving their scope.
    QThread *const writer = QThread::create([&] {
        QVariant stored;
        written = attribute.write(stored, QString::fromUtf8(ActionAttributeTwoEntries));
    });
    writer->start();
    // While this thread blocks here it serves no events, so the request stays queued and the
    // record is still empty afterwards. The write must not wait for the object's thread either, or
    // both would be stuck until the timeout.
    ASSERT_TRUE(writer->wait(10000));
    delete writer;

    EXPECT_TRUE(written);
    EXPECT_TRUE(record.added.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(record.added.size(), 2);
    // Both entries were emitted on the test's thread, where the attribute was created. Reading the
    // value within the write would have recorded the writer thread instead.
    EXPECT_EQ(record.threads,
              QList<QThread *>({QThread::currentThread(), QThread::currentThread()}));
}

} // namespace
} // namespace LayoutRuntimeTests
