/*
 * Tests the settings widget of the diagram module with a temporary home folder and a GUI context
 * below a unique prefix. A test may write the export folder attribute first and then calls show(),
 * which constructs the widget; the label and buttons can be looked up only after that. Results are
 * read back both from the configuration attributes and from what the page displays.
 */
#include "ToolDiagram.h"

#include <SorvindSettingsWidget.h>

#include <QCryptographicHash>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::PathOf;

// The module's settings page of a context of its own, shown.
struct SettingsPage
{
    // Declared first and so destroyed last: the widget is gone before HOME is put back.
    SorvindTesting::TemporaryHome home;
    SorvindTesting::ContextPtr context = SorvindTesting::NewContext();
    std::unique_ptr<SorvindSettingsWidget> page;

    QString folderAttribute() const
    {
        return PathOf(context, 4, {"diagrams", "settings", "export_directory"});
    }
    QString defaultFolder() const
    {
        return QDir(home.path()).filePath("Documents/Diagram Exports");
    }
    // Can be called again for a second start. The new widget is constructed before an earlier one
    // is deleted, unless the caller resets page first.
    void show()
    {
        page = std::make_unique<SorvindSettingsWidget>(context);
        page->resize(650, 176);
        page->show();
        static_cast<void>(QTest::qWaitForWindowExposed(page.get()));
    }
    QLabel *shown() const { return page->findChild<QLabel *>("lblDataStoragePath"); }
    QToolButton *button(const char *name) const
    {
        return page->findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

TEST(SorvindSettingsPage, FirstStartMakesTheDefaultFolderUnderTheSameKeyEveryTime)
{
    SettingsPage test;
    // The folder has to be missing here, or the check after show() would not prove that the page
    // made it.
    ASSERT_FALSE(QFileInfo::exists(test.defaultFolder()));
    test.show();
    EXPECT_EQ(SorvindTesting::Read(test.folderAttribute()), QVariant(test.defaultFolder()));
    EXPECT_TRUE(QFileInfo(test.defaultFolder()).isDir());
    EXPECT_EQ(test.shown()->toolTip(), test.defaultFolder());
    // isHidden() reports the button's own hide flag, so the result does not depend on whether the
    // window was really exposed.
    EXPECT_TRUE(test.button("btnResetToDefaultFolder")->isHidden());
    SorvindTesting::SaveShot(test.page.get(), "diagram-settings-page");

    // The screenshot and export tools address the same attribute.
    EXPECT_EQ(Testing::AppConfig()->getPathFromPathElements(
                  ::utils::ExportDirectoryPathElements(test.context)),
              test.folderAttribute());

    // The preference key is the lower-case SHA-512 of the path, whatever the start.
    const QByteArray digest =
        QCryptographicHash::hash(test.folderAttribute().toUtf8(), QCryptographicHash::Sha512)
            .toHex();
    // SHA-512 gives 64 bytes and toHex() writes two characters for each, hence 128.
    ASSERT_EQ(digest.size(), 128);
    const QString key = PathOf(test.context, 5, {"keys", QString::fromLatin1(digest)});
    EXPECT_EQ(SorvindTesting::Read(key), QVariant(test.folderAttribute()));
    // Deleting the page before showing a new one plays a second start in the same context, now
    // with the attribute already present.
    test.page.reset();
    test.show();
    EXPECT_EQ(SorvindTesting::Read(key), QVariant(test.folderAttribute()));
    EXPECT_EQ(SorvindTesting::Read(test.folderAttribute()), QVariant(test.defaultFolder()));
}

TEST(SorvindSettingsPage, RestoredFolderIsShownElidedAndTheButtonsChooseOrResetIt)
{
    SettingsPage test;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The name has 48 characters of text and 200 of filling, 248 in all: too wide for the label,
    // yet below the usual limit of 255 bytes for a file name.
    const QString restored =
        root.filePath(QString("a folder with a name far too long for the label %1")
                          .arg(QString(200, QLatin1Char('x'))));
    ASSERT_TRUE(QDir().mkpath(restored));
    // Must come before show(), so that the page finds a stored folder and does not write the
    // default one.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), test.folderAttribute(), restored));
    test.show();
    EXPECT_EQ(SorvindTesting::Read(test.folderAttribute()), QVariant(restored));
    EXPECT_EQ(test.shown()->toolTip(), restored);
    // 0x2026 is the ellipsis character, which proves that the text was shortened while the tool
    // tip keeps the full path.
    EXPECT_TRUE(test.shown()->text().contains(QChar(0x2026)));
    EXPECT_FALSE(test.button("btnResetToDefaultFolder")->isHidden());

    // "Reset Folder" writes the default; the notification hides the button.
    QTest::mouseClick(test.button("btnResetToDefaultFolder"), Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return SorvindTesting::Read(test.folderAttribute()) == QVariant(test.defaultFolder());
    }));
    // Waiting for the button ensures that the notification has arrived before the tool tip is
    // read.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return test.button("btnResetToDefaultFolder")->isHidden(); }));
    EXPECT_EQ(test.shown()->toolTip(), test.defaultFolder());

    // "Select Folder" starts in the shown folder while it exists, else in the default one; a
    // cancelled dialog or a folder that does not exist changes nothing.
    QString answer = restored;
    // The lambda captures answer by reference, so a new value assigned between clicks is what
    // later calls return.
    SorvindTesting::AnsweredFolderDialog dialog([&] { return answer; });
    QTest::mouseClick(test.button("btnSelectDataFolder"), Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return SorvindTesting::Read(test.folderAttribute()) == QVariant(restored); }));
    EXPECT_EQ(test.shown()->toolTip(), restored);
    answer.clear();
    QTest::mouseClick(test.button("btnSelectDataFolder"), Qt::LeftButton);
    // With the shown folder removed, the third dialog has to start in the default one. Its answer,
    // "gone", is never created and must be refused.
    ASSERT_TRUE(QDir(restored).removeRecursively());
    answer = root.filePath("gone");
    QTest::mouseClick(test.button("btnSelectDataFolder"), Qt::LeftButton);
    // One start for each click: the default folder after the reset, the restored folder, then the
    // default again because the restored one no longer exists.
    EXPECT_EQ(dialog.starts(), (QStringList{test.defaultFolder(), restored, test.defaultFolder()}));
    EXPECT_EQ(SorvindTesting::Read(test.folderAttribute()), QVariant(restored));
}

} // namespace
} // namespace SorvindTests
