/*
 * Creates backends of the types "memory" and "version" through the fixture and checks their child
 * nodes, attribute values and write results. Each test calls createBackend first, because the
 * later lookups resolve paths below the new backend. The version tests feed it a record built from
 * a small text file, so the expected values go back to the one key in that file. Both types refuse
 * saveBackend.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <Shared/VersionInformation/VersionInformation.h>

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;
using Shared::VersionInformation::VersionInformation;

class MemoryBackend : public AppConfigTests::BackendFixture
{};
class VersionInformationBackend : public AppConfigTests::BackendFixture
{
protected:
    // Writes the text file again on each call, so a test can ask for several records. The file
    // sets ProductVersion alone; the other version keys have no source in it.
    VersionInformation record()
    {
        const QString text = filePath(QStringLiteral("module.vft"));
        writeFile(text, "[Version]\nProductVersion=1.2.3\n");
        return VersionInformation(QStringLiteral("module_id"), text,
                                  QStringLiteral("/opt/suite/libmodule.so"));
    }
};

TEST_F(MemoryBackend, HoldsWhatIsCreatedBelowItAndSavesNothing)
{
    ASSERT_TRUE(createBackend(QStringLiteral("memory"), QStringLiteral("scratch"),
                              QStringLiteral("ignored data")));
    EXPECT_EQ(backends()->getBackendNames(), QStringList{QStringLiteral("scratch")});
    const auto backend = backends()->findBackend(QStringLiteral("scratch"));
    ASSERT_TRUE(backend);
    // No children at this point shows that the data argument created nothing; the node found below
    // comes from createAttribute alone.
    EXPECT_EQ(backend->getNumberOfChildren(), 0u);
    // The path starts with the backend's name, so the general manipulation interface puts x below
    // the backend node, where a path relative to that node finds it.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("scratch.x"), 1, PostCreate, 3));
    EXPECT_TRUE(backend->findChildByRelativePath(QStringLiteral("x")));
    EXPECT_FALSE(backends()->saveBackend(QStringLiteral("scratch")));
}

TEST_F(VersionInformationBackend, PublishesEveryVersionKeyThePathAndTheRecord)
{
    ASSERT_TRUE(createBackend(QStringLiteral("version"),
                              QStringLiteral("modules.information.module_id"),
                              QVariant::fromValue(record())));
    // A backend goes by the last element of its path: created at modules.information.module_id, it
    // is found and saved as module_id.
    const auto backend = backends()->findBackend(QStringLiteral("module_id"));
    ASSERT_TRUE(backend);
    QStringList names;
    for (const auto &child : backend->getChildren(false))
        names << child->getId();
    // The comparison goes position by position, so the order counts too: eleven version keys, then
    // the module path, then the whole record.
    EXPECT_EQ(names, (QStringList{"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                  "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                                  "ProductName", "ProductVersion", "Comments", "VersionHash",
                                  "ModulePath", "RawVersionInformation"}));
    const QString base = QStringLiteral("modules.information.module_id.");
    EXPECT_EQ(valueAt(base + "ProductVersion"), QVariant(QStringLiteral("1.2.3")));
    // A key that the file lacks is still published, with an empty string as its value.
    EXPECT_EQ(valueAt(base + "CompanyName"), QVariant(QString()));
    EXPECT_EQ(valueAt(base + "ModulePath"), QVariant(QStringLiteral("/opt/suite/libmodule.so")));
    QVariant raw;
    // The record is a custom type, so the read names its meta type id; the identifier then shows
    // that the object came through intact.
    ASSERT_TRUE(query()
                    ->getAttribute(base + "RawVersionInformation")
                    ->readValue(raw, qMetaTypeId<VersionInformation>()));
    EXPECT_EQ(raw.value<VersionInformation>().getVersionIdentifier(), QStringLiteral("module_id"));
    EXPECT_FALSE(backends()->saveBackend(QStringLiteral("module_id")));
}

TEST_F(VersionInformationBackend, KeysAreWritableOnlyWithTheWriteFlag)
{
    // The last argument is the access mode: 3 lets the keys be read and written, 1 only read.
    ASSERT_TRUE(createBackend(QStringLiteral("version"), QStringLiteral("rw"),
                              QVariant::fromValue(record()), 3));
    ASSERT_TRUE(createBackend(QStringLiteral("version"), QStringLiteral("ro"),
                              QVariant::fromValue(record()), 1));
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("rw.FileVersion"),
                                                  QStringLiteral("9"), PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(valueAt(QStringLiteral("rw.FileVersion")), QVariant(QStringLiteral("9")));
    // Writing one key leaves its neighbour alone: FileVersion is now 9, ProductVersion still
    // 1.2.3.
    EXPECT_EQ(valueAt(QStringLiteral("rw.ProductVersion")), QVariant(QStringLiteral("1.2.3")));
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("ro.FileVersion"),
                                                  QStringLiteral("9"), PostUpdate),
              Bramlet::Notification::UpdateError);
}
