#include "PellwickTestSupport.h"

#include <Catalog/DacCatalogStorage.h>

#include <Shared/Helpers/Helpers.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>

namespace PellwickTests {
namespace {

using Catalog::DacCatalogStorage;

class CatalogStorage : public PellwickTest
{
protected:
    void TearDown() override
    {
        const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
        for (const QString &name : qAsConst(created))
            storages->removeStorage(name, Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    QString catalogFolder() const { return QDir(documents()).filePath(QStringLiteral("Ulvo")); }
    QString catalogPath(const QString &name) const { return QDir(catalogFolder()).filePath(name); }
    QString published(const QString &key) const
    {
        return Read(modulesPath({"catalog", "dac", key})).toString();
    }
    QString remembered() const
    {
        QFile file(DacCatalogStorage::RememberedFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void remember(const QString &path) const
    {
        QDir().mkpath(QFileInfo(DacCatalogStorage::RememberedFilePath()).absolutePath());
        QFile file(DacCatalogStorage::RememberedFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    // Opens with a failure handler that answers from the list and counts its calls.
    bool open(QStringList answers = {})
    {
        const bool opened = DacCatalogStorage(context, [&]() -> std::optional<QString> {
                                ++failures;
                                if (answers.isEmpty())
                                    return std::nullopt;
                                return answers.takeFirst();
                            }).open();
        if (opened)
            created << published(QStringLiteral("current_dac_storage"));
        return opened;
    }
    // A folder in the way of a file name: no storage can be made there.
    void block(const QString &path) const { ASSERT_TRUE(QDir().mkpath(path)); }

    int failures = 0;
    QStringList created;
};

TEST_F(CatalogStorage, FirstRunMakesTheDefaultCatalogPublishesItAndRemembersIt)
{
    ASSERT_TRUE(open());
    const QString file = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(published(QStringLiteral("current_dac_storage")),
              DacCatalogStorage::StorageName(file));
    EXPECT_EQ(published(QStringLiteral("current_dac_storage_url")),
              QStringLiteral("sqlite:") + file);
    EXPECT_EQ(published(QStringLiteral("current_dac_storage_status")), QStringLiteral("loaded"));
    EXPECT_EQ(remembered(), file);
    EXPECT_TRUE(Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->getStorage(
        DacCatalogStorage::StorageName(file)));
}

TEST_F(CatalogStorage, TakenDefaultNameGivesTheFirstNumberedNameWithoutAsking)
{
    block(catalogPath(QStringLiteral("DAC Catalog.cdac")));
    ASSERT_TRUE(open());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(remembered(), catalogPath(QStringLiteral("DAC Catalog (1).cdac")));
    EXPECT_TRUE(QFileInfo(remembered()).isFile());
}

TEST_F(CatalogStorage, TenTakenNamesAskTheOperatorAndAbortPublishesNothing)
{
    block(catalogPath(QStringLiteral("DAC Catalog.cdac")));
    for (int number = 1; number <= 9; ++number)
        block(catalogPath(QStringLiteral("DAC Catalog (%1).cdac").arg(number)));
    EXPECT_FALSE(open());
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Exists(modulesPath({"catalog", "dac", "current_dac_storage_status"})));
    EXPECT_FALSE(QFileInfo::exists(DacCatalogStorage::RememberedFilePath()));
}

TEST_F(CatalogStorage, RememberedPathIsUsedUnchangedAndAFailedOneAsksAtOnce)
{
    QTemporaryDir elsewhere;
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("mine.cdac"));
    remember(file);
    ASSERT_TRUE(open());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(published(QStringLiteral("current_dac_storage")),
              DacCatalogStorage::StorageName(file));
    EXPECT_FALSE(QFileInfo::exists(catalogPath(QStringLiteral("DAC Catalog.cdac"))));

    // Unusable: no numbered names; an empty answer fails and asks again, the next one is taken.
    const QString blocked = QDir(elsewhere.path()).filePath(QStringLiteral("blocked.cdac"));
    block(blocked);
    remember(blocked);
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("chosen.cdac"));
    ASSERT_TRUE(open({QString(), chosen}));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(remembered(), chosen);
    EXPECT_FALSE(QFileInfo::exists(catalogPath(QStringLiteral("DAC Catalog (1).cdac"))));
}

TEST_F(CatalogStorage, StorageNameIgnoresSurroundingBlanks)
{
    const QString name = DacCatalogStorage::StorageName(QStringLiteral("/data/DAC Catalog.cdac"));
    EXPECT_EQ(name.size(), 128);
    EXPECT_EQ(DacCatalogStorage::StorageName(QStringLiteral("  /data/DAC Catalog.cdac \t")), name);
    EXPECT_NE(DacCatalogStorage::StorageName(QStringLiteral("/data/DAC  Catalog2.cdac")), name);
}

// Abort in the message box leaves through the main program's shut-down: the windows are asked to
// close, nothing ends the process.
TEST_F(CatalogStorage, AbortInTheMessageBoxClosesTheWindowsInsteadOfExiting)
{
    QWidget window;
    window.show();
    QString boxText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        boxText = box->windowTitle() + QStringLiteral(" / ") + box->text();
        box->button(QMessageBox::Abort)->click();
    });
    EXPECT_FALSE(DacCatalogStorage::AskOperator().has_value());
    EXPECT_EQ(boxText, QStringLiteral("Database Error! / Failed to create the database. Please "
                                      "specify a file name manually."));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !window.isVisible(); }, cWaitMilliseconds));
}

} // namespace
} // namespace PellwickTests
