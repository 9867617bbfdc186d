/*
 * Checks the names, the folder and the clean-up of temporary files. A name carries a tag and the
 * id of the process that made it, and the clean-up decides from these which files are left over.
 * That takes real processes, so a child main is registered here: it prints the path of its file
 * and lives until its standard input closes. Tests start it, read that line to know the file
 * exists, and close the write channel to end it.
 */
#include <Shared/Helpers/Helpers.h>
#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Has to equal the tag that Shared puts in front of its temporary file names, since the tests
// build and match whole names with it.
const QString Tag = QStringLiteral("{51743F95-66DE-45AA-81ED-B61A4B3ECFDF}");

// Keeps a temporary file of its own open until its standard input closes.
const Testing::ChildMainRegistration
    TemporaryFilesOwnerChild("TemporaryFilesOwner", [](const QStringList &) {
        const auto file = Shared::CreateTemporaryFile(QStringLiteral("child"));
        if (!file->open())
            return 1;
        std::printf("%s\n", qPrintable(file->fileName()));
        // Output to a pipe is buffered; without the flush the parent would wait for the line while
        // this process waits for its input to end.
        std::fflush(stdout);
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        // Returns at the end of input, when the parent closes its write channel. Until then the
        // file object stays alive and its file exists.
        input.readAll();
        return 0;
    });

// Makes an empty file that no object owns, so it stays until the clean-up or the test removes it.
QString Touch(const QString &name)
{
    const QString path = Shared::GetTemporaryFilesDirectory().absoluteFilePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

TEST(TemporaryFiles, NameCarriesTheTagTheOwnerAndTheSafeWantedName)
{
    auto file = Shared::CreateTemporaryFile(QStringLiteral("report:1.pdf"));
    EXPECT_FALSE(file->isOpen());
    ASSERT_TRUE(file->open());
    const QFileInfo info(file->fileName());
    EXPECT_EQ(info.absolutePath(), Shared::GetTemporaryFilesDirectory().absolutePath());
    // The tag contains braces and the separators are dots, so this part is escaped to be matched
    // literally. Six generated characters follow, then the wanted name with its colon replaced,
    // with no separator between them.
    const QRegularExpression name(
        QRegularExpression::escape(Tag + "." + QString::number(QCoreApplication::applicationPid()) +
                                   ".") +
        "[A-Za-z0-9]{6}report_1\\.pdf");
    EXPECT_TRUE(name.match(info.fileName()).hasMatch()) << qPrintable(info.fileName());

    auto plain = Shared::CreateTemporaryFile(QString());
    ASSERT_TRUE(plain->open());
    EXPECT_TRUE(QRegularExpression("\\.[A-Za-z0-9]{6}$").match(plain->fileName()).hasMatch());

    // Copied before the reset, because the file is removed together with its object.
    const QString path = info.absoluteFilePath();
    file.reset();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TemporaryFiles, FolderIsThisUsersAlone)
{
    const QFileInfo folder(Shared::GetTemporaryFilesDirectory().absolutePath());
    EXPECT_TRUE(folder.isDir());
    EXPECT_FALSE(folder.isSymLink());
    EXPECT_EQ(folder.ownerId(), getuid());
    // The mask keeps the bits of group and others, all of which must be clear; the owner's bits
    // are not tested.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(TemporaryFiles, CleanUpRemovesOnlyFilesOfEndedProcesses)
{
    QProcess owner;
    Testing::StartChild(owner, "TemporaryFilesOwner");
    const QString ownerFile = Testing::ReadChildLine(owner);
    ASSERT_FALSE(ownerFile.isEmpty()) << owner.readAllStandardError().toStdString();

    // A process id that ran a moment ago and has ended.
    QProcess ended;
    Testing::StartChild(ended, "TemporaryFilesOwner");
    ASSERT_FALSE(Testing::ReadChildLine(ended).isEmpty());
    // Read while the child still runs, since QProcess reports 0 once the process has ended.
    const qint64 endedId = ended.processId();
    ended.closeWriteChannel();
    ASSERT_TRUE(Testing::WaitForChildEnd(ended));

    const auto own = Shared::CreateTemporaryFile(QStringLiteral("own"));
    ASSERT_TRUE(own->open());
    // Closed, but still owned by a running process, so the clean-up must spare it.
    own->close();
    // Of these three only the first has both the tag and the id of an ended process. The second
    // has no process id and the third has no tag, so both must stay.
    const QString stale = Touch(Tag + "." + QString::number(endedId) + ".abcdefstale");
    const QString unowned = Touch(Tag + ".abcdefunowned");
    const QString foreign = Touch("foreign." + QString::number(endedId) + ".abcdef");

    Testing::LogCapture capture;
    // The clean-up hands back a future, and the checks below hold only after it has finished.
    Shared::CleanTemporaryFiles().waitForFinished();

    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(capture.contains("TempFileCache::TempFileCache() removing stalled temporary file=" +
                                 stale));
    EXPECT_TRUE(capture.contains("TempFileCleaner::TempFileCleaner() cleaning directory=" +
                                 Shared::GetTemporaryFilesDirectory().absolutePath() +
                                 " fileName=" + Tag + ".*"));
    EXPECT_TRUE(QFile::exists(ownerFile));
    EXPECT_TRUE(QFile::exists(own->fileName()));
    EXPECT_TRUE(QFile::exists(unowned));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_FALSE(capture.contains(ownerFile));

    owner.closeWriteChannel();
    EXPECT_TRUE(Testing::WaitForChildEnd(owner));
    // The clean-up leaves these two alone, so the test removes them itself.
    QFile::remove(unowned);
    QFile::remove(foreign);
}
