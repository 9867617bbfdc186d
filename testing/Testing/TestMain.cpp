// The one main of every test executable: one application object, offscreen, test paths.
#include "Testing/ChildProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Keeps Qt's warning about a missing runtime folder off every test's output.
        const QString runtime = QDir::tempPath() + QStringLiteral("/suite-tests-runtime-")
                                + QString::number(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QStandardPaths::setTestModeEnabled(true);
    // Settings of the process's own: no test reads what another one, or an earlier run, left.
    const QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);

    const int childResult = Testing::RunChildIfRequested(argc, argv);
    if (childResult >= 0)
        return childResult;

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
