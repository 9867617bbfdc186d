// The library's project information and the shared GUI and naming helpers.
#include <CommonDRELM/CommonDRELMLibrary.h>
#include <CommonDRELM/CommonHelpers.h>

#include <Shared/ProjectInformation/ProjectInformationInterface.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include "Devices/DeviceTestSupport.h"
#include "Testing/Catalogues.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LibraryObjectTests {
namespace {

// Writes a version text for each row, loads it and compares the title and the legal notice made
// from it.
TEST(LibraryProjectInformation, CopyrightHolderAndVersionComeFromTheVersionText)
{
    const struct
    {
        const char *name;
        const char *copyright;
        // The title shows the parsed version number, not this text: "3.4.5" gives "Suite - 3.4.5",
        // but "draft" holds no number and leaves "Suite - ".
        const char *fileVersion;
        QString notice;
        QString title;
    } cases[] = {
        {"holder after (C)", "Copyright (C) 2026 Ulvo GmbH", "3.4.5", "\u00a9  2026 ulvo gmbh Ulvo",
         "Suite - 3.4.5"},
        {"last of several (c)", "(c) one (c) two", "1.0", "\u00a9  two Ulvo", "Suite - 1.0"},
        {"no (c): the whole text", "All Rights", "2.1", "\u00a9 all rights Ulvo", "Suite - 2.1"},
        {"no copyright", nullptr, "2.1", "\u00a9  Ulvo", "Suite - 2.1"},
        {"not a version number", "(c)x", "draft", "\u00a9 x Ulvo", "Suite - "},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(Testing::UniqueName("version") + ".vft");
        {
            // The inner scope matters: QSettings writes its pending values to the file at the
            // latest when it is destroyed, and the file has to be complete before it is loaded
            // below.
            QSettings text(path, QSettings::IniFormat);
            text.setValue("Version/CompanyName", "Ulvo");
            text.setValue("Version/ProductName", "Suite");
            text.setValue("Version/FileVersion", row.fileVersion);
            if (row.copyright)
                text.setValue("Version/LegalCopyright", row.copyright);
        }
        Shared::VersionInformation::VersionInformation version;
        ASSERT_TRUE(version.addVersionInformationData("Trastor", path, QString()));
        const auto information = CommonDRELM::MakeProjectInformation(version);
        EXPECT_EQ(information->getMainWindowTitle(), row.title);
        EXPECT_EQ(information->getDetailProvider(Shared::ProjectInformation::LegalNotice)(),
                  row.notice);
    }
}

TEST(LibraryProjectInformation, LibraryObjectAnswersAsLayoutElementProvider)
{
    CommonDRELMLibrary library;
    EXPECT_STREQ(library.metaObject()->className(), "CommonDRELMLibrary");
    // qt_metacast() returns an untyped address, which must be that of the provider base inside the
    // object. With several bases it can differ from the object's own address, so the cast on the
    // other side is needed.
    EXPECT_EQ(library.qt_metacast("Utilities::ApplicationPlugins::LayoutElementProvider"),
              static_cast<Utilities::ApplicationPlugins::LayoutElementProvider *>(&library));
    EXPECT_EQ(qobject_cast<Utilities::ApplicationPlugins::LayoutElementProvider *>(&library),
              static_cast<Utilities::ApplicationPlugins::LayoutElementProvider *>(&library));
}

// The Parts give the library's own texts no translations: its catalogues hold none, one per
// locale, where the library object looks for them.
TEST(LibraryTranslations, CataloguesOfAllSixLocalesAreWhereTheLibraryObjectLooks)
{
    // Keep this list in alphabetical order: the locales found are sorted before they are compared
    // with it.
    const QStringList locales{"cs_CZ", "de_DE", "en_US", "es_ES", "ru_RU", "zh_CN"};
    QStringList expected;
    for (const QString &locale : locales) {
        EXPECT_TRUE(Testing::CatalogueHoldsNoMessages("CommonDRELM", locale))
            << locale.toStdString();
        // The loader is expected to leave out the locale of the system it runs on: on a de_DE
        // machine five locales remain, on one with none of the six all of them.
        if (QLocale(locale) != QLocale::system())
            expected << locale;
    }
    Shared::Localization::TranslationResourceLoader loader(
        nullptr, {QStringLiteral(":/Translations")}, "CommonDRELM", "_", QString());
    QStringList found;
    for (const QLocale &locale : loader.getSupportedLocales())
        found << locale.name();
    // The order in which the loader lists its locales is not part of the check.
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST(CommonHelpers, DataEntryNamesOfDevicesAndChannels)
{
    EXPECT_EQ(CommonDRELM::GetDataEntryNameForDevice("ABC"), QStringLiteral("ABC"));
    EXPECT_EQ(CommonDRELM::GetDataEntryNameForDeviceChannel("ABC", "2"), QStringLiteral("ABC_#2"));
}

TEST(CommonHelpers, MessageBoxButtonIsMarkedFlatAndWideEnoughForItsText)
{
    // A null button is a permitted input and is answered with false.
    EXPECT_FALSE(CommonDRELM::ApplyMessageBoxButtonStyle(nullptr));

    QPushButton narrow(QStringLiteral("A rather long button text"));
    // The expected width comes from the button's own font, so the check holds whatever font the
    // machine uses; the helper adds 12 to the text's width.
    const int textWidth = QFontMetrics(narrow.font()).horizontalAdvance(narrow.text());
    EXPECT_TRUE(CommonDRELM::ApplyMessageBoxButtonStyle(&narrow));
    EXPECT_EQ(narrow.property("subStyle"), QVariant(QStringLiteral("defaultButton")));
    EXPECT_TRUE(narrow.isFlat());
    EXPECT_EQ(narrow.minimumWidth(), textWidth + 12);

    QPushButton wide(QStringLiteral("OK"));
    // A minimum width that is already large enough is kept: the helper widens a button but does
    // not narrow it.
    wide.setMinimumWidth(500);
    EXPECT_TRUE(CommonDRELM::ApplyMessageBoxButtonStyle(&wide));
    EXPECT_EQ(wide.minimumWidth(), 500);
}

TEST(CommonHelpers, GlobalStyleSheetIsThatOfTheModuleNamedInTheContext)
{
    ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // A root of the test's own keeps its attributes apart from those of other tests in the same
    // repository.
    const QString root = Testing::UniqueName("style_root");
    context->setGuiContextByType(static_cast<Shared::GuiContexts::Type>(0), {root});
    // The three calls go through the stages: neither attribute, the style sheet alone, and then
    // both.
    EXPECT_EQ(CommonDRELM::GetGlobalStyleSheet(context), QString());

    // The module's name is one part of the path, so the helper cannot find the sheet until
    // "module_name" tells it which module to look under.
    ASSERT_TRUE(TrastorTests::CreateAttribute(
        TrastorTests::JoinPath({root, "widgets", "Ostrel", "main", "styleSheet"}),
        QStringLiteral("QWidget { color: red; }")));
    EXPECT_EQ(CommonDRELM::GetGlobalStyleSheet(context), QString()) << "no module name yet";
    ASSERT_TRUE(TrastorTests::CreateAttribute(TrastorTests::JoinPath({root, "module_name"}),
                                              QStringLiteral("Ostrel")));
    EXPECT_EQ(CommonDRELM::GetGlobalStyleSheet(context), QStringLiteral("QWidget { color: red; }"));
}

// The machine's shared folder does not exist here, so the user's documents folder stands in;
// a home of the test's own keeps the user's away.
class PublicDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // With that folder present the fallback would not be used and the tests would make folders
        // in a shared place, so the set-up stops.
        ASSERT_FALSE(QFileInfo::exists("/srv/public-documents")) << "a machine-wide folder";
        previousHome = qgetenv("HOME");
        // HOME must be changed before the documents folder is asked for, because QStandardPaths
        // works the folder out from it at the time of the call.
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Stops before any test makes a folder, should the platform still answer with a place
        // outside the temporary home.
        ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    }
    void TearDown() override { qputenv("HOME", previousHome); }

    QTemporaryDir home;
    QByteArray previousHome;
    QString documents;
};

TEST_F(PublicDocuments, FolderIsMadeOnlyWhenAskedAndTheDefaultNameWins)
{
    // With the second argument false the call only works out the path and leaves the disk alone.
    const QDir unmade = CommonDRELM::GetPublicDocumentsDirectory("Reports", false, false);
    EXPECT_EQ(unmade.absolutePath(), QDir(documents).filePath("Reports"));
    EXPECT_FALSE(unmade.exists());

    // "Reports" does not exist yet either, as the check above shows, so the missing parent has to
    // be made as well.
    const QDir made = CommonDRELM::GetPublicDocumentsDirectory("Reports/2026", true, false);
    EXPECT_TRUE(made.exists());
    EXPECT_EQ(made.absolutePath(), QDir(documents).filePath("Reports/2026"));

    // With the third argument true the given name is dropped and the default folder name takes its
    // place.
    EXPECT_EQ(CommonDRELM::GetPublicDocumentsDirectory("ignored", false, true).absolutePath(),
              QDir(documents).filePath("Ulvo"));
}

TEST_F(PublicDocuments, FolderThatCannotBeMadeIsReportedAsAnError)
{
    // The documents folder need not exist in a fresh home, and the blocking file can only be
    // created inside an existing one.
    ASSERT_TRUE(QDir().mkpath(documents));
    // A plain file stands where the folder "Blocked" would have to be, so "Blocked/inner" cannot
    // be made.
    QFile blocker(QDir(documents).filePath("Blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Testing::LogCapture capture;
    // The call still returns the wanted path when it fails, so a caller learns of the failure from
    // exists() or the log; the message quotes that same path.
    const QDir folder = CommonDRELM::GetPublicDocumentsDirectory("Blocked/inner", true, false);
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(capture.contains("GetPublicDocumentsDirectory() cannot create the folder '" +
                                 folder.absolutePath() + "'"));
}

} // namespace
} // namespace LibraryObjectTests
