/*
 * Runs functions of the test executable in a second process. Registered functions sit in one table
 * by name; StartChild launches this same executable with a switch and a name, and
 * RunChildIfRequested, in the child, looks the name up and returns the function's result. The
 * reading and waiting helpers serve the parent's side.
 */
#include "ChildProcess.h"

#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstring>

namespace Testing {
namespace {

QHash<QString, ChildMain> &ChildMains()
{
    // Built on first use, so registrations made during static initialisation find the table ready,
    // whatever the order of the translation units.
    static QHash<QString, ChildMain> mains;
    return mains;
}

const char ChildSwitch[] = "--run-child";

} // namespace

ChildMainRegistration::ChildMainRegistration(const char *name, ChildMain main)
{
    ChildMains().insert(QString::fromUtf8(name), std::move(main));
}

void StartChild(QProcess &process, const QString &name, const QStringList &arguments)
{
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(QStringList{QString::fromLatin1(ChildSwitch), name} + arguments);
    process.start();
}

QString ReadChildLine(QProcess &process, int timeoutMs)
{
    if (!WaitUntil([&] { return process.canReadLine(); }, timeoutMs))
        return QString();
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

bool WaitForChildEnd(QProcess &process, int timeoutMs)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

QString ChildPreloads(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return library;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // A path in the maps table is absolute and comes last, so the first slash starts it; a
        // line without one gives an empty name and matches neither runtime.
        const int slash = line.indexOf('/');
        const QString path = slash < 0 ? QString() : QString::fromLocal8Bit(line.mid(slash));
        const QString name = QFileInfo(path).fileName();
        // The program's modules bring libssh and take it away again when they are unloaded:
        // AddressSanitizer's leak check at exit then misreads the thread-local block it leaves
        // behind. Preloaded, it stays to the end.
        if (name.startsWith(QLatin1String("libasan.so")))
            return path + QLatin1String(" libssh.so.4 ") + library;
        if (name.startsWith(QLatin1String("libtsan.so")))
            return path + QLatin1Char(' ') + library;
    }
    return library;
}

int RunChildIfRequested(int argc, char **argv)
{
    if (argc < 3 || std::strcmp(argv[1], ChildSwitch) != 0)
        return -1;
    // value() gives an empty function for an unknown name; 127 then ends the child, as -1 already
    // means that no child was asked for.
    const auto main = ChildMains().value(QString::fromUtf8(argv[2]));
    if (!main)
        return 127;
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return main(arguments);
}

} // namespace Testing
