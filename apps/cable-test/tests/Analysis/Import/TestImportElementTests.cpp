// The import page driven by clicks: legacy folders found below the folder of "dac-import-file",
// an import into the data folder with its shot import request, the end reported by the
// progress document, and a failed import that neither requests shots nor leaves a file.
#include "../../LayoutElements/Analysis/Pages/AnalysisPageTestSupport.h"
#include "LegacyImportTestSupport.h"

#include <Catalog/DacCatalogStorage.h>
#include <LayoutElements/Analysis/Import/DacTestImport.h>

#include <CommonDRELM/DataEntryParserRegistry.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <Utilities/CoreLibrary.h>

#include <QFileSystemModel>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

namespace LegacyImportTests {
namespace {

using LayoutElements::Analysis::DacTestImport;

// Clicks through the import element and checks what it leaves outside itself: a file in the data
// folder and a request in the "load" attribute. SetUp points the data folder at a temporary one
// and creates the attributes that the element and the tests exchange; show() then sets the search
// folder and builds the element. The tests play the part of the shot import by writing the
// progress document, which the element follows to its end. Much of this happens in the background,
// so results are waited for with WaitUntil before they are compared.
class TestImportElementTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        // Imports go into a folder of their own, apart from the sources, so that listing it shows
        // exactly the files an import has left.
        ASSERT_TRUE(Testing::CreateAttribute(PellwickTests::AppConfig(),
                                             modulesPath({"dac", "settings", "data_directory"}),
                                             target.path()));
        // The request starts as an invalid value. The failure tests rely on this: if it is still
        // invalid at the end, no shots were requested.
        ASSERT_TRUE(Testing::CreateAttribute(PellwickTests::AppConfig(), loadPath(), QVariant()));
        ASSERT_TRUE(
            Testing::CreateAttribute(PellwickTests::AppConfig(), progressPath(), QVariant()));
    }
    void TearDown() override
    {
        // The order matters: the element goes first so that it starts no more work, then the pool
        // gets time to finish what is running, and only then are the storages removed.
        element.reset();
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
        // A storage's name follows from its file's path, so the files in the folder tell which
        // storages an import may have opened. This has to happen while the temporary folder still
        // exists.
        for (const QString &file : QDir(target.path()).entryList(QDir::Files))
            storages->removeStorage(
                Catalog::DacCatalogStorage::StorageName(QDir(target.path()).filePath(file)),
                Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }
    QString loadPath() const { return modulesPath({"dac", "import", "load"}); }
    QString progressPath() const { return modulesPath({"dac", "import", "progress"}); }

    void show(const QString &optionPath)
    {
        // The option is in place before the element is constructed, so that the element finds its
        // search folder at the start.
        ASSERT_TRUE(Testing::CreateAttribute(
            PellwickTests::AppConfig(),
            path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-import-file"}),
            optionPath));
        element = std::make_unique<DacTestImport>(
            context, AnalysisPageTests::PageOrientation(QStringLiteral("DacAnalysisTestImport")));
        element->resize(1000, 600);
        element->show();
        // The tests look up child widgets by name right after this, so the user interface has to
        // be complete.
        ASSERT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
    }
    template<typename T> T *child(const char *name) const
    {
        // The result is null unless both the name and the type match, so renaming a widget in the
        // element means changing the tests as well.
        return element->findChild<T *>(QString::fromLatin1(name));
    }
    QStringList foundNames() const
    {
        QStringList names;
        auto *list = child<QListWidget>("lstFoundMeasurements");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    void select(const int row)
    {
        auto *list = child<QListWidget>("lstFoundMeasurements");
        // The items are drawn on the list's viewport, and visualItemRect() gives its coordinates,
        // so the click has to go there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Imports the only listed folder by clicks and waits for the import to fail.
    void importOnlyFolder(const QString &name)
    {
        ASSERT_TRUE(Testing::WaitUntil([&] { return foundNames() == QStringList{name}; }));
        select(0);
        auto *import = child<QToolButton>("btnImportSelected");
        // A click on a disabled button has no effect, so the selection must have enabled it first.
        ASSERT_TRUE(Testing::WaitUntil([&] { return import->isEnabled(); }));
        QTest::mouseClick(import, Qt::LeftButton);
        // The label also appears after a successful import, so callers have to check its text to
        // know that the import failed.
        ASSERT_TRUE(Testing::WaitUntil([&] { return child<QLabel>("labelResult")->isVisible(); }));
    }
    void screenshot(const QString &name)
    {
        EXPECT_TRUE(
            Testing::SaveScreenshot(*element, QStringLiteral("PellwickLegacyImportTests"), name));
    }

    // Both folders are declared before the element and are therefore destroyed after it.
    QTemporaryDir sources;
    QTemporaryDir target;
    std::unique_ptr<DacTestImport> element;
};

TEST_F(TestImportElementTest, ImportsTheSelectedFolderAndFollowsTheShotImport)
{
    const QString parent = QDir(sources.path()).filePath("site");
    // B is written before A, yet the list is expected to show A first.
    WriteLegacyFolder(QDir(parent).filePath("B"));
    WriteLegacyFolder(QDir(parent).filePath("A"));
    show(parent);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return foundNames() == QStringList{"A", "B"};
    })) << qPrintable(foundNames().join(','));
    EXPECT_EQ(child<QListWidget>("lstFoundMeasurements")->item(0)->toolTip(),
              QDir(parent).absoluteFilePath("A"));
    auto *import = child<QToolButton>("btnImportSelected");
    // Nothing is selected yet, so there is nothing to import.
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(child<QLabel>("labelResult")->isVisible());

    select(0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return import->isEnabled(); }));
    screenshot(QStringLiteral("TestImportFound"));
    QTest::mouseClick(import, Qt::LeftButton);

    QJsonObject request;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        // As long as the attribute holds no document this gives an empty object, and the wait goes
        // on. The request is declared outside so that the checks below use the very value that
        // ended the wait.
        request = Testing::ReadAttribute(PellwickTests::AppConfig(), loadPath())
                      .toJsonDocument()
                      .object();
        return !request.isEmpty();
    }));
    EXPECT_EQ(request.keys(), (QStringList{"source_path", "storage_name", "test_uuid"}));
    EXPECT_EQ(request.value("source_path").toString(), QDir(parent).absoluteFilePath("A"));
    EXPECT_FALSE(request.value("test_uuid").toString().isEmpty());
    const QStringList files = QDir(target.path()).entryList(QDir::Files);
    // The name is the source folder's name, a blank, eight digits, an underscore and six digits.
    // The digits are not known beforehand, so later checks take the name from this listing.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^A \\d{8}_\\d{6}\\.tdac$").match(files.first()).hasMatch())
        << qPrintable(files.first());
    EXPECT_EQ(request.value("storage_name").toString(),
              Catalog::DacCatalogStorage::StorageName(QDir(target.path()).filePath(files.first())));
    // Running: the lists and buttons stay disabled until the progress reports the end.
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(child<QListWidget>("lstFoundMeasurements")->isEnabled());

    // Two workers report at once: w1 with the given numbers, w2 with a fixed 1 of 2.
    const auto progress = [](const int value, const int total) {
        return QVariant::fromValue(QJsonDocument(
            QJsonObject{{"w1", QJsonObject{{"progress_value", value}, {"progress_total", total}}},
                        {"w2", QJsonObject{{"progress_value", 1}, {"progress_total", 2}}}}));
    };
    ASSERT_TRUE(
        Testing::WriteAttribute(PellwickTests::AppConfig(), progressPath(), progress(1, 4)));
    auto *bar = child<QProgressBar>("progressBar");
    // The bar adds up the workers: 4 + 2 = 6 steps in total, of which 1 + 1 = 2 are done. The
    // maximum is part of the wait because the bar may be visible before these numbers reach it.
    ASSERT_TRUE(Testing::WaitUntil([&] { return bar->isVisible() && bar->maximum() == 6; }));
    EXPECT_EQ(bar->value(), 2);
    EXPECT_FALSE(child<QLabel>("labelResult")->isVisible());
    // A document without any worker reports the end. It differs from the invalid value of SetUp,
    // which stands for no report at all.
    ASSERT_TRUE(Testing::WriteAttribute(PellwickTests::AppConfig(), progressPath(),
                                        QVariant::fromValue(QJsonDocument(QJsonObject()))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return child<QLabel>("labelResult")->isVisible(); }));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(child<QLabel>("labelResult")->text(), QStringLiteral("Imported to file:"));
    EXPECT_EQ(child<QLabel>("lblResultingFile")->toolTip(),
              QDir(target.path()).absoluteFilePath(files.first()));
    EXPECT_TRUE(child<QListWidget>("lstFoundMeasurements")->isEnabled());
    EXPECT_TRUE(import->isEnabled());
    screenshot(QStringLiteral("TestImportDone"));
}

TEST_F(TestImportElementTest, FailedImportShowsTheReasonAndRequestsNoShots)
{
    LegacyFolderTexts broken;
    // The voltage is no longer a number, so the files can still be read but their conversion
    // fails.
    broken.cableInfo.replace("U0_RMS[kV]=12", "U0_RMS[kV]=twelve");
    const QString folder = QDir(sources.path()).filePath("Broken");
    WriteLegacyFolder(folder, broken);
    // The search starts in the measurement folder itself, which must then be listed under its own
    // name.
    show(folder);
    // A failed ASSERT_ inside the helper only leaves the helper; this wrapper makes the test stop
    // too.
    ASSERT_NO_FATAL_FAILURE(importOnlyFolder("Broken"));
    auto *import = child<QToolButton>("btnImportSelected");
    auto *result = child<QLabel>("labelResult");
    EXPECT_EQ(result->text(), QStringLiteral("Error importing cable data"));
    EXPECT_FALSE(child<QLabel>("lblResultingFile")->isVisible());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(child<QListWidget>("lstFoundMeasurements")->isEnabled());
    EXPECT_FALSE(Testing::ReadAttribute(PellwickTests::AppConfig(), loadPath()).isValid());
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
    screenshot(QStringLiteral("TestImportFailed"));
}

// Each step up searches the folder it reaches; at the root of the file system the button
// stays disabled and the computer level shows.
TEST_F(TestImportElementTest, ParentFolderSearchesEveryFolderUpToTheRoot)
{
    const QString folder = QDir(sources.path()).filePath("Cable 7");
    WriteLegacyFolder(folder);
    show(folder);
    ASSERT_TRUE(Testing::WaitUntil([&] { return foundNames() == QStringList{"Cable 7"}; }));
    auto *view = child<QListView>("lstSearchDirectory");
    const auto root = [view] {
        // The cast requires that the view uses the file system model directly. With a proxy model
        // in between, both the cast and the index would be wrong.
        return static_cast<QFileSystemModel *>(view->model())->filePath(view->rootIndex());
    };
    EXPECT_EQ(root(), QFileInfo(folder).absoluteFilePath());
    auto *up = child<QToolButton>("buttonFolderUp");
    QTest::mouseClick(up, Qt::LeftButton);
    // There is no wait after the click: the shown folder and the list of found folders must both
    // be up to date when the click returns.
    EXPECT_EQ(root(), QFileInfo(sources.path()).absoluteFilePath());
    EXPECT_EQ(foundNames(), QStringList{"Cable 7"});
    AnalysisPageTests::ClimbToTheComputerLevel(up, sources.path(), root);
}

TEST_F(TestImportElementTest, StorageThatCannotBeCreatedShowsTheReasonAndRequestsNoShots)
{
    // The setting names a folder that does not exist: the import writes there and fails.
    const QString missing = QDir(target.path()).absoluteFilePath("missing/folder");
    // SetUp has already created this attribute, so it is overwritten here, and before show() so
    // that the element works with the new folder.
    ASSERT_TRUE(Testing::WriteAttribute(
        PellwickTests::AppConfig(), modulesPath({"dac", "settings", "data_directory"}), missing));
    const QString folder = QDir(sources.path()).filePath("Cable 7");
    WriteLegacyFolder(folder);
    show(folder);
    EXPECT_EQ(element->property("storageTimeoutMs").toInt(), 30000);
    ASSERT_NO_FATAL_FAILURE(importOnlyFolder("Cable 7"));
    auto *import = child<QToolButton>("btnImportSelected");
    auto *result = child<QLabel>("labelResult");
    // The path is escaped because characters such as "." have a meaning in a pattern. The group
    // captures the whole file path, whose digits are not known beforehand, for the storage check
    // at the end.
    const QRegularExpressionMatch file =
        QRegularExpression("^Error creating file (" + QRegularExpression::escape(missing) +
                           "/Cable 7 \\d{8}_\\d{6}\\.tdac)$")
            .match(result->text());
    ASSERT_TRUE(file.hasMatch()) << qPrintable(result->text());
    EXPECT_FALSE(child<QLabel>("lblResultingFile")->isVisible());
    EXPECT_TRUE(child<QLabel>("lblResultingFile")->toolTip().isEmpty());
    EXPECT_FALSE(child<QProgressBar>("progressBar")->isVisible());
    // Back to idle: the lists and all three buttons can be used again.
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(child<QToolButton>("buttonFolderUp")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("buttonFolderDefault")->isEnabled());
    EXPECT_TRUE(child<QListWidget>("lstFoundMeasurements")->isEnabled());
    EXPECT_TRUE(child<QListView>("lstSearchDirectory")->isEnabled());
    EXPECT_FALSE(Testing::ReadAttribute(PellwickTests::AppConfig(), loadPath()).isValid());
    // The failed import must not create the folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir(target.path()).filePath("missing")));
    // No storage may stay registered under the name of the file that could not be created.
    EXPECT_FALSE(Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->getStorage(
        Catalog::DacCatalogStorage::StorageName(file.captured(1))));
}

} // namespace
} // namespace LegacyImportTests
