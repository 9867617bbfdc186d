/*
 * Checks how version details are looked up by identifier, read from INI-style text, taken from a
 * module path, or read out of a settings tree. The text cases write small files into a temporary
 * directory or use the resource :/QuenbyTests.vft, then query the filled object by identifier. Two
 * states are kept apart throughout: whether an object was default constructed, and whether it
 * holds any values. The module path case also depends on its surroundings, since it expects a
 * running program that reports itself as QuenbyTests and a library file named libQuenby.so.
 */
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>
#include <Shared/VersionInformation/ModuleFilePath.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Version = Shared::VersionInformation;

namespace {

// The local QFile closes when the function returns, which flushes the text, so callers can read
// the path at once. The file lasts only as long as the caller's temporary directory. A failed open
// is recorded without stopping the test, and the path is returned all the same.
QString VersionTestsWrite(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

TEST(IdentifierMapping, IndicesMapToIdentifiersAndKeyNames)
{
    const Version::IdentifierMapping mapping;
    EXPECT_EQ(mapping.getIdentifiers().size(), 11);
    // The range runs past both ends on purpose: -1, 11 and 12 must all give identifier 11 and an
    // empty key name, while 0 to 10 map to themselves.
    for (int index = -1; index <= 12; ++index) {
        const bool known = index >= 0 && index <= 10;
        EXPECT_EQ(mapping.getIdentifierByIndex(index), known ? index : 11) << index;
        EXPECT_EQ(mapping.getIdentifierStringByIndex(index).isEmpty(), !known) << index;
    }
    EXPECT_EQ(mapping.getIdentifierStringByIndex(0), "CompanyName");
    EXPECT_EQ(mapping.getIdentifierStringByIdentifier(Version::VersionHash), "VersionHash");
}

TEST(VersionInformation, ReadsVersionTextWithMissingKeysAndSplitValues)
{
    QTemporaryDir dir;
    // The section is named Version although the identifier passed below is "Module", so the two
    // are independent. ProductVersion is left out entirely, to show that an absent key reads as
    // empty.
    const QString path = VersionTestsWrite(dir, "Module.vft",
                                           "[Version]\r\n"
                                           "Comments=2024/03/05 14:07:09\r\n"
                                           "CompanyName=Maker, Inc.\r\n"
                                           "FileVersion=1.2.3.4\r\n"
                                           "LegalCopyright=a,b\r\n"
                                           "OriginalFilename=\r\n"
                                           "VersionHash=0a1b2c3\r\n");
    Version::VersionInformation info;
    EXPECT_TRUE(info.isDefaultConstructed());
    ASSERT_TRUE(info.addVersionInformationData("Module", path, "/opt/lib/libModule.so"));

    EXPECT_FALSE(info.isDefaultConstructed());
    EXPECT_EQ(info.getVersionIdentifier(), "Module");
    EXPECT_EQ(info.getModuleFilePath(), "/opt/lib/libModule.so");
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::Comments), "2024/03/05 14:07:09");
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::CompanyName), "Maker, Inc.");
    // A value holding a comma comes back with one space after it: "a,b" becomes "a, b", while
    // "Maker, Inc." already has that form and is unchanged.
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::LegalCopyright), "a, b");
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::FileVersion), "1.2.3.4");
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::VersionHash), "0a1b2c3");
    EXPECT_TRUE(info.getVersionInformationByIdentifier(Version::ProductVersion).isEmpty());
    EXPECT_TRUE(info.getVersionInformationByIdentifier(Version::UnknownIdentifier).isEmpty());

    // A second text replaces every value; an empty module path keeps the old one.
    const QString other = VersionTestsWrite(dir, "Other.vft", "[Other]\r\nCompanyName=x\r\n");
    // CompanyName=x stands under [Other] rather than [Version], so it is not picked up even though
    // the identifier is "Other". The call still succeeds, and the values of the first text are
    // gone.
    ASSERT_TRUE(info.addVersionInformationData("Other", other, QString()));
    EXPECT_EQ(info.getVersionIdentifier(), "Other");
    for (const auto identifier : info.getVersionIdentifierMapping().getIdentifiers())
        EXPECT_TRUE(info.getVersionInformationByIdentifier(identifier).isEmpty()) << identifier;
    EXPECT_EQ(info.getModuleFilePath(), "/opt/lib/libModule.so");

    const Version::VersionInformation copy = info;
    EXPECT_FALSE(copy.isDefaultConstructed());
    EXPECT_TRUE(Version::VersionInformation().isDefaultConstructed());
}

TEST(VersionInformation, MissingTextOrIdentifierChangesNothing)
{
    Version::VersionInformation info;
    EXPECT_FALSE(info.addVersionInformationData("Module", "/nonexistent/Module.vft", "x"));
    EXPECT_FALSE(info.addVersionInformationData("", ":/QuenbyTests.vft", "x"));
    EXPECT_TRUE(info.isDefaultConstructed());
    EXPECT_TRUE(info.getModuleFilePath().isEmpty());

    // Unlike a failed add on a default object, a constructor with arguments clears the
    // default-constructed state even when nothing could be read. Callers must look at the
    // identifier or the values to learn whether loading worked.
    const Version::VersionInformation failed("Module", "/nonexistent/Module.vft", "x");
    EXPECT_FALSE(failed.isDefaultConstructed());
    EXPECT_TRUE(failed.getVersionIdentifier().isEmpty());

    const Version::VersionInformation resource("QuenbyTests", ":/QuenbyTests.vft", "");
    EXPECT_EQ(resource.getVersionInformationByIdentifier(Version::ProductVersion), "1.2.3");
}

TEST(VersionInformation, ModulePathThatDoesNotExistDescribesRunningProgram)
{
    const Version::VersionInformation info(QStringLiteral("/nonexistent/libGone.so"));
    EXPECT_EQ(info.getVersionIdentifier(), "QuenbyTests");
    EXPECT_EQ(info.getModuleFilePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::CompanyName), "Test Company");

    // This path exists, so the fallback to the running program does not apply and the identifier
    // stays empty.
    const QString ownLibrary = Version::GetOwnModuleFilePath();
    EXPECT_EQ(QFileInfo(ownLibrary).fileName(), "libQuenby.so");
    EXPECT_TRUE(QFileInfo::exists(ownLibrary));
    // A module without a version text reports nothing.
    const Version::VersionInformation library(ownLibrary);
    EXPECT_TRUE(library.getVersionIdentifier().isEmpty());
}

TEST(VersionInformation, ReadsValuesFromSettings)
{
    using Shared::Hierarchy::HierarchyNode;
    const HierarchyNode::Ptr root(new Shared::Hierarchy::HierarchyNodeInstance("internal"),
                                  &HierarchyNode::Release);
    QHash<QString, QVariant> values;
    // The reader captures the hash by reference, so the hash is declared first and outlives the
    // wrapper.
    const auto settings = std::make_shared<const Shared::SettingsWrapper::SettingsWrapper>(
        nullptr, root,
        [&values](const HierarchyNode::ConstPtr &node, QVariant &value) {
            if (!node)
                return false;
            // A node without a stored value, such as the intermediate "Bramlet", yields an invalid
            // QVariant but still counts as read.
            value = values.value(node->getNodePath()->getFullPath());
            return true;
        },
        Shared::SettingsWrapper::SettingsWrapper::Writer());
    // Walks the dotted path from the root and creates only the nodes that are missing: the first
    // call below makes Bramlet, Version and ProductVersion, the second reuses Bramlet and adds
    // ModulePath. The value is stored under the node's own full path because the reader looks it
    // up by that same key.
    const auto add = [&root, &values](const QString &path, const QString &value) {
        HierarchyNode::Ptr node = root;
        for (const QString &id : path.split('.')) {
            HierarchyNode::Ptr next = node->findChildByRelativePath(id);
            if (!next) {
                next.reset(new Shared::Hierarchy::HierarchyNodeInstance(id),
                           &HierarchyNode::Release);
                node->addChild(next, nullptr);
            }
            node = next;
        }
        values.insert(node->getNodePath()->getFullPath(), value);
    };
    add("Bramlet.Version.ProductVersion", "2.0.1");
    add("Bramlet.ModulePath", "/opt/lib/libBramlet.so");

    const Version::VersionInformation info(settings, "Bramlet.");
    EXPECT_FALSE(info.isDefaultConstructed());
    EXPECT_EQ(info.getVersionInformationByIdentifier(Version::ProductVersion), "2.0.1");
    EXPECT_TRUE(info.getVersionInformationByIdentifier(Version::CompanyName).isEmpty());
    EXPECT_TRUE(info.getVersionIdentifier().isEmpty());
    // The group's own separator doubles the one the wrapper adds before the key.
    EXPECT_TRUE(info.getModuleFilePath().isEmpty());
    EXPECT_EQ(Version::VersionInformation(settings, "Bramlet").getModuleFilePath(),
              "/opt/lib/libBramlet.so");

    // Null settings are accepted and give an object without values that still does not count as
    // default constructed.
    const Version::VersionInformation empty(nullptr, "Bramlet.");
    EXPECT_FALSE(empty.isDefaultConstructed());
    EXPECT_TRUE(empty.getVersionInformationByIdentifier(Version::ProductVersion).isEmpty());
}
