/*
 * Creates temporary files in a private per-user folder and removes those left behind by processes
 * that have ended. The file name is the link between the two halves: creation writes the process
 * id into it, and cleaning reads it back to decide whether the owner still runs. Cleaning runs on
 * a background thread, and both halves take the folder from the same function.
 */
#include <Shared/Helpers/Helpers.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>
#include <unistd.h>

namespace Shared {
namespace {

// Every temporary file of the suite begins with this tag.
const char TemporaryFilesTag[] = "{51743F95-66DE-45AA-81ED-B61A4B3ECFDF}%1";

QString TemporaryFilesTagged(const QString &completion)
{
    return QString::fromLatin1(TemporaryFilesTag).arg(completion);
}

// The owner's process id follows the tag in the name: "<tag>.<pid>.XXXXXX<name>". Another
// running instance's files are open, and deleting them under it would lose its data. -1 when
// the name carries no owner.
int TemporaryFilesOwner(const QString &fileName)
{
    // For "<tag>.4711.XXXXXX" the prefix ends after the first dot, and the digits up to the next
    // dot give 4711.
    const QString prefix = TemporaryFilesTagged(QStringLiteral("."));
    if (!fileName.startsWith(prefix))
        return -1;
    const int end = fileName.indexOf(QLatin1Char('.'), prefix.size());
    if (end < 0)
        return -1;
    bool ok = false;
    const int owner = fileName.mid(prefix.size(), end - prefix.size()).toInt(&ok, 10);
    return ok && owner > 0 ? owner : -1;
}

void TemporaryFilesClean(const QString &pattern)
{
    // Only the file name part of the pattern counts: a folder in it is dropped, and the search
    // stays in the temporary folder.
    const QString fileName = QFileInfo(pattern).fileName();
    const QDir directory = GetTemporaryFilesDirectory();
    MODULE_LOG().log() << "TempFileCleaner::TempFileCleaner() cleaning directory="
                       << directory.absolutePath() << " fileName=" << fileName;
    const QFileInfoList files =
        directory.entryInfoList({fileName}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        const int owner = TemporaryFilesOwner(file.fileName());
        // Files without a readable owner are left alone, whatever pattern was asked for.
        if (owner < 0 || CheckIfProcessIdIsRunning(owner))
            continue;
        if (QFile::remove(file.absoluteFilePath())) {
            MODULE_LOG().critical()
                << "TempFileCache::TempFileCache() removing stalled temporary file="
                << file.absoluteFilePath();
        }
    }
}

} // namespace

QDir GetTemporaryFilesDirectory()
{
    // The folder is chosen once per process, at the first call, so creation and cleaning agree on
    // it.
    static const QString folder = [] {
        const QString path =
            QDir::temp().absoluteFilePath(QStringLiteral("suite-%1").arg(uint(getuid())));
        // The result of mkdir() is not needed: the folder may exist from an earlier run, and the
        // checks below decide whether it is used.
        const QByteArray name = QFile::encodeName(path);
        ::mkdir(name.constData(), 0700);
        struct stat status;
        // lstat() does not follow a symbolic link, so a link fails the directory test. The mask
        // 077 rejects group and other access: 0700 passes, 0755 leaves 055 and leads to the
        // fallback.
        if (::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == getuid() && (status.st_mode & 077) == 0)
            return path;
        const QString fallback =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                .absoluteFilePath(QStringLiteral("suite-temporary"));
        MODULE_LOG().warning() << "GetTemporaryFilesDirectory() cannot use folder=" << path
                               << ", using folder=" << fallback;
        QDir().mkpath(fallback);
        QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return fallback;
    }();
    return QDir(folder);
}

std::shared_ptr<QTemporaryFile> CreateTemporaryFile(QString wantedName)
{
    static const QString base = GetTemporaryFilesDirectory().absoluteFilePath(
        TemporaryFilesTagged(QStringLiteral(".%1.XXXXXX").arg(QCoreApplication::applicationPid())));
    const QString safeName = ReplaceInvalidFilePathCharacters(wantedName, QLatin1Char('_'));
    // Both parts are filled in by one arg() call, so a "%1" inside the wanted name stays as text.
    // Nothing is on disk until the caller opens the file, and it is removed with the last shared
    // pointer.
    auto file = std::make_shared<QTemporaryFile>(QStringLiteral("%1%2").arg(base, safeName));
    file->setAutoRemove(true);
    return file;
}

QFuture<void> CleanTemporaryFiles(QString pattern)
{
    if (pattern.isEmpty())
        pattern = TemporaryFilesTagged(QStringLiteral(".*"));
    // The pattern is captured by value because the task can outlive this call.
    return QtConcurrent::run([pattern] { TemporaryFilesClean(pattern); });
}

} // namespace Shared
