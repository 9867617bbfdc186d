/*
 * Checks how backends are registered by type name, created below dotted paths, listed, looked up
 * and reported to observers. The tests build on one shared fixture that supplies the provider, the
 * backend and attribute interfaces and a blocking createBackend helper. A creation names a type, a
 * path, source data and access flags; on success the backend is a node in the provider's tree and
 * also appears in a list under a short name, and many checks compare these two views. Refused
 * creations must leave both without a trace.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/AppConfig/Backends/BackendReference.h>
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/MemoryBackend.h>

#include "Testing/LogCapture.h"

using Bramlet::AppConfig::Backends::Backend;
using Bramlet::AppConfig::Backends::BackendCreateData;
using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PreCreate;

// The three empty fixtures add nothing to their base; TEST_F takes the suite name from the fixture
// class, so each gives its tests a group of their own.
class BackendRegistry : public AppConfigTests::BackendFixture
{};
class BackendCreation : public AppConfigTests::BackendFixture
{};
class BackendLookup : public AppConfigTests::BackendFixture
{};

TEST_F(BackendRegistry, BuiltInTypesAreRegisteredOnceUnderEachName)
{
    const QStringList types = provider()->getBackendTypes();
    for (const char *name : {"constraint", "constraints", "ini", "ini_file", "inifile", "json",
                             "json_file", "jsonfile", "memory", "volatile", "version",
                             "version_information_file", "version_file", "object_properties"}) {
        EXPECT_TRUE(types.contains(QString::fromLatin1(name))) << name;
    }
    // A name registered first is never replaced; no factory takes nothing.
    const Bramlet::AppConfig::Backends::BackendSelfRegistration<
        Bramlet::AppConfig::Backends::MemoryBackend>
        registration;
    EXPECT_EQ(registration.getTypeNames(),
              Bramlet::AppConfig::Backends::MemoryBackend::GetTypeNameList());
    // Gives 0 because the memory backend's names are already taken, as the loop above has shown; a
    // null provider gives 0 as well instead of failing.
    EXPECT_EQ(registration.registerTypes(provider()), 0);
    EXPECT_EQ(registration.registerTypes(nullptr), 0);
}

TEST_F(BackendRegistry, EveryTypeNameOfAClassCreatesThatClass)
{
    const struct
    {
        const char *type;
        QStringList typeNames;
    } rows[] = {
        {"ini", {"ini", "ini_file", "inifile"}},
        {"inifile", {"ini", "ini_file", "inifile"}},
        {"json_file", {"json", "json_file", "jsonfile"}},
        {"volatile", {"memory", "volatile"}},
    };
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        // The type goes into the name so that backends of earlier rows, which still exist, do not
        // collide with this one.
        const QString name = QStringLiteral("cfg_") + QString::fromLatin1(row.type);
        // A path to a file that does not exist is no reason to refuse the creation, in contrast to
        // data that is present but cannot be parsed.
        ASSERT_TRUE(createBackend(row.type, name, filePath(QStringLiteral("missing")))) << row.type;
        const auto backend = backends()->getBackend(name);
        ASSERT_TRUE(backend);
        // The backend remembers the name it was created with, while the list holds all names of
        // its class: one created as "volatile" has that type and lists "memory" and "volatile".
        EXPECT_EQ(backend->getType(), QString::fromLatin1(row.type));
        EXPECT_EQ(backend->getTypeNames(), row.typeNames) << row.type;
    }
}

TEST(BackendCreateData, TheReadBitIsAlwaysSet)
{
    // Each row holds the flags passed in and the flags expected after construction. Bit 1 is added
    // and the rest kept, so 0 becomes 1 and 2 becomes 3.
    const int rows[][2] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}};
    for (const auto &row : rows) {
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.accessFlags = row[0];
        EXPECT_EQ(
            BackendCreateData(QStringLiteral("json"), QStringLiteral("cfg"), details).accessFlags,
            row[1])
            << row[0];
    }
}

TEST_F(BackendCreation, DottedNameCreatesPlainParentsAndListsTheLastElement)
{
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("a.b.cfg"), QVariant()));
    const auto root = provider()->getRootNode();
    for (const char *parent : {"a", "a.b"}) {
        const auto node = root->findChildByRelativePath(QString::fromLatin1(parent));
        ASSERT_TRUE(node) << parent;
        // The parents made on the way are bare nodes that carry no value; only the last element,
        // "a.b.cfg", is a backend.
        EXPECT_FALSE(std::dynamic_pointer_cast<AppConfigTests::Attribute>(node)) << parent;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Backend>(root->findChildByRelativePath("a.b.cfg")));
    // The list uses the last path element alone, so lookups take "cfg" and not the full path.
    EXPECT_EQ(backends()->getBackendNames(), QStringList{QStringLiteral("cfg")});
    const auto backend = backends()->getBackend(QStringLiteral("cfg"));
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->getName(), QStringLiteral("cfg"));
    EXPECT_EQ(backends()->getBackendDescription(QStringLiteral("cfg")),
              QStringLiteral("test backend"));
}

TEST_F(BackendCreation, SameNameBelowAnotherParentIsListedWithANumber)
{
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("x.cfg"), QVariant()));
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("y.cfg"), QVariant()));
    // Both backends end in "cfg", so the second is listed as "cfg1". The number exists only in the
    // list: the node keeps its path "y.cfg", and code that needs the path cannot derive it from
    // the listed name.
    EXPECT_EQ(backends()->getBackendNames(), (QStringList{"cfg", "cfg1"}));
    EXPECT_EQ(backends()->findBackend(QStringLiteral("cfg1")),
              provider()->getRootNode()->findChildByRelativePath(QStringLiteral("y.cfg")));
}

TEST_F(BackendCreation, AnExistingNodeIsNeverReplaced)
{
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("taken"), 1, PostCreate, 3));
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    // Uses the asynchronous call directly, because its observer tells at which point the creation
    // stopped and not just that it failed.
    const auto observer = backends()->startCreateBackend(
        QStringLiteral("memory"), QStringLiteral("taken"), details, PostCreate);
    ASSERT_TRUE(observer);
    ASSERT_TRUE(observer->wait(5000));
    // The last report is a failure at PreCreate, so the creation was turned down before PostCreate
    // was reached and the attribute with value 1 stays as it was.
    EXPECT_EQ(observer->getLastValue(), qMakePair(PreCreate, false));
    EXPECT_EQ(valueAt(QStringLiteral("taken")), QVariant(1));
    EXPECT_TRUE(backends()->getBackendNames().isEmpty());
}

TEST_F(BackendCreation, RefusedCreationsLeaveNothingBehind)
{
    const struct
    {
        const char *label;
        QString type;
        QString name;
        QVariant data;
        // Left empty where no particular log text is expected; such rows check just the refusal
        // and the clean-up.
        QString warning;
    } rows[] = {
        {"unknown type", "nope", "cfg", QVariant(),
         "cannot create backend with unknown type: 'nope'"},
        {"type names are case-sensitive", "INI", "cfg", QVariant(), "unknown type: 'INI'"},
        {"empty type", "", "cfg", QVariant(), "supplied creation data is empty"},
        {"empty name", "memory", "", QVariant(), QString()},
        {"source that fails to load", "json", "cfg", QByteArray("{\"x\": nul"),
         "json file parsing failed"},
        {"source of the wrong kind", "version", "cfg", QStringLiteral("text"), QString()},
    };
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        EXPECT_FALSE(createBackend(row.type, row.name, row.data)) << row.label;
        // The rows share one fixture and mostly the name "cfg", so a node left by one row would
        // also disturb those after it. The source that fails to load matters most here, as its
        // type and name are both acceptable.
        EXPECT_FALSE(provider()->getRootNode()->findChildByRelativePath(QStringLiteral("cfg")))
            << row.label;
        EXPECT_TRUE(backends()->getBackendNames().isEmpty()) << row.label;
        if (!row.warning.isEmpty()) {
            EXPECT_TRUE(capture.contains(row.warning)) << row.label;
        }
    }
}

TEST_F(BackendCreation, AttributesOfAReadOnlyBackendAreReadOnly)
{
    const QByteArray json("{\"x\": 1}");
    // The last argument holds the access flags. With 0 just the read bit remains, so "ro.x" gets
    // mode 1; with 2 the result is 3 and "rw.x" can be written.
    ASSERT_TRUE(createBackend(QStringLiteral("json"), QStringLiteral("ro"), json, 0));
    ASSERT_TRUE(createBackend(QStringLiteral("json"), QStringLiteral("rw"), json, 2));
    Testing::LogCapture capture;
    EXPECT_EQ(query()->getAttribute(QStringLiteral("ro.x"))->getAccessMode(), 1);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("ro.x"), 2,
                                                  Bramlet::Notification::PostUpdate),
              Bramlet::Notification::UpdateError);
    EXPECT_EQ(query()->getAttribute(QStringLiteral("rw.x"))->getAccessMode(), 3);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("rw.x"), 2,
                                                  Bramlet::Notification::PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
}

TEST_F(BackendCreation, BackendAndItsAttributesAreNotified)
{
    // Declared before the handle and therefore destroyed after it, which matters because the
    // examiner holds a reference to the recorder.
    AppConfigTests::Recorder<AppConfigTests::ChangeRecord> recorder;
    // Registered before the backend is created, so that the earliest notifications are caught too.
    // The pattern has to match the backend "cfg" as well as its attribute "cfg.x".
    const auto handle = notifications()->registerCreateExaminer(
        QStringLiteral("cfg*"),
        [&recorder](const QString &path, const Bramlet::Notification::CreatePoint &point,
                    const bool &result) {
            recorder.add({path, point, result});
        },
        Bramlet::Notification::AnyCreatePoint);
    ASSERT_TRUE(
        createBackend(QStringLiteral("json"), QStringLiteral("cfg"), QByteArray("{\"x\": 1}")));
    // Two nodes with two creation points each make four records; waiting for them allows for
    // notifications that arrive after createBackend has returned.
    ASSERT_TRUE(recorder.waitForSize(4));
    QStringList seen;
    for (const auto &record : recorder.records())
        seen << QStringLiteral("%1 %2 %3").arg(record.path).arg(record.point).arg(record.result);
    // Sorted because the test does not depend on the order in which the two paths are reported.
    // Each text reads path, point, result, so "cfg.x 2 1" is the second point of the attribute
    // with a true result.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"cfg 1 1", "cfg 2 1", "cfg.x 1 1", "cfg.x 2 1"}));
}

TEST_F(BackendLookup, UnknownNamesAreNotFoundAndNotSaved)
{
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("cfg"), QVariant()));
    EXPECT_FALSE(backends()->saveBackend(QStringLiteral("other")));
    EXPECT_EQ(backends()->getBackendDescription(QStringLiteral("other")), QString());
    EXPECT_FALSE(backends()->getBackend(QStringLiteral("other")));
    EXPECT_TRUE(backends()->hasBackend(QStringLiteral("cfg")));
    // Backend names are case-sensitive, just like type names.
    EXPECT_FALSE(backends()->hasBackend(QStringLiteral("CFG")));
}

TEST_F(BackendLookup, AReferenceAnswersEmptyOnceItsBackendIsGone)
{
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("cfg"), QVariant()));
    Bramlet::AppConfig::Backends::BackendReference reference(
        backends()->findBackend(QStringLiteral("cfg")));
    // An empty description is refused, so an empty answer further down can be told from a
    // description that was set.
    EXPECT_FALSE(reference.setDescription(QString()));
    EXPECT_TRUE(reference.setDescription(QStringLiteral("renamed")));
    // Read back through the interface, which shows that the reference changed the backend itself
    // and not a copy.
    EXPECT_EQ(backends()->getBackendDescription(QStringLiteral("cfg")), QStringLiteral("renamed"));
    EXPECT_EQ(reference.getTypeNames(), (QStringList{"memory", "volatile"}));

    // After the restart the backend behind the reference is gone. The reference may still be used:
    // getters answer with empty values and setting a description reports false.
    restart();
    EXPECT_EQ(reference.getName(), QString());
    EXPECT_EQ(reference.getType(), QString());
    EXPECT_EQ(reference.getDescription(), QString());
    EXPECT_TRUE(reference.getTypeNames().isEmpty());
    EXPECT_FALSE(reference.setDescription(QStringLiteral("again")));
}
