/*
 * Tells the caller whether this process may run as the only instance, which it may once it holds a
 * system-wide lock. If the lock is taken, the data stored in it is parsed to learn who holds it. A
 * holder marked as closing down is ended without asking, for any other the user decides in a
 * message box. Both ways go through SingleInstanceTerminate() and wait a second before the lock is
 * tried again.
 */
#include "SingleInstanceGuard.h"

#include "ProgramInformation.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/SystemScopeLock.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

// Stays set after acquireSingleInstanceLock() returns, so the lock object outlives that call.
Shared::Synchronization::SystemScopeLock *SingleInstanceLock = nullptr;

namespace {

const int SingleInstanceLockSize = 1000;
// Counts terminations of a holder that is closing down; the way through the message box does not
// use it.
const int SingleInstanceTries = 2;

enum SingleInstanceTermination {
    SingleInstanceTerminated,
    // Also the result when the lock data is unreadable or the own path cannot be resolved; no
    // termination is attempted then.
    SingleInstanceOtherProgram,
    SingleInstanceNotTerminated
};

// Ends the holder only when it is verified to be this program: the lock names this program's
// file, /proc/<pid>/exe is that file and the process runs as this user (both checked by the
// helper). Any other process id in the lock data is never acted on.
SingleInstanceTermination SingleInstanceTerminate(const SingleInstanceHolder &holder)
{
    // Canonical paths keep symbolic links from making the same file look different.
    // canonicalFilePath() is empty for a file that does not exist, so without the isEmpty() test
    // two unresolvable paths would count as equal.
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!holder.readable || own.isEmpty() || QFileInfo(holder.program).canonicalFilePath() != own)
        return SingleInstanceOtherProgram;
    return Shared::TerminateProcessById(holder.processId, holder.program)
               ? SingleInstanceTerminated
               : SingleInstanceNotTerminated;
}

// Why the start ends after the user asked to end the running instance.
QString SingleInstanceNotFreedText(const SingleInstanceHolder &holder,
                                   SingleInstanceTermination termination)
{
    const QString pidText = QStringLiteral("(PID: %1)").arg(holder.processId);
    switch (termination) {
    case SingleInstanceOtherProgram:
        // Unreadable lock data offers neither a process id nor a program to show, so that text
        // goes without both.
        return holder.readable
                   ? QCoreApplication::translate(
                         "QObject", "The running instance %1 is another program (%2) and was "
                                    "not terminated.")
                         .arg(pidText, holder.program)
                   : QCoreApplication::translate(
                         "QObject", "The running instance could not be identified and was not "
                                    "terminated.");
    case SingleInstanceNotTerminated:
        return QCoreApplication::translate("QObject",
                                           "The running instance %1 could not be terminated.")
            .arg(pidText);
    // Leaves the switch for the text below: the process was ended, but the lock could not be taken
    // afterwards.
    case SingleInstanceTerminated:
        break;
    }
    return QCoreApplication::translate(
               "QObject", "The running instance %1 was terminated but still holds the lock.")
        .arg(pidText);
}

} // namespace

SingleInstanceHolder ParseSingleInstanceData(const QString &data)
{
    SingleInstanceHolder holder;
    // For example, "4711|/opt/demo/app|closingdown" gives process id 4711, the program
    // /opt/demo/app and closingDown set. Empty parts are kept so that the positions hold: in
    // "|/opt/demo/app" the path is still field 1.
    const QStringList fields = data.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // Without both a process id and a program field the holder is returned with its default
    // values.
    if (fields.size() < 2)
        return holder;
    holder.readable = true;
    holder.processId = fields.at(0).toInt();
    holder.program = fields.at(1);
    // The third field is optional; data with just two fields describes a holder that is not
    // closing down.
    holder.closingDown = fields.size() >= 3 && fields.at(2) == QLatin1String("closingdown");
    return holder;
}

bool acquireSingleInstanceLock()
{
    // A lock object from an earlier call is given up before a new one is made for the same
    // identification. On the first call the pointer is null and the delete does nothing.
    delete SingleInstanceLock;
    SingleInstanceLock = new Shared::Synchronization::SystemScopeLock(
        ProgramInformation::InstanceIdentification(), SingleInstanceLockSize);

    int tries = SingleInstanceTries;
    // Only the continue below starts another round; every other way through the body returns.
    while (true) {
        if (SingleInstanceLock->tryToUse())
            return true;
        // Read anew in each round, since a different process may have taken the lock after the
        // previous holder was ended.
        const SingleInstanceHolder holder = ParseSingleInstanceData(SingleInstanceLock->getData());
        // If ending this holder does not succeed, control goes on to the message box and the user
        // decides.
        if (holder.closingDown) {
            MODULE_LOG().log() << "Found unresponsive application with pid=" << holder.processId
                               << " trying to terminate the process";
            if (SingleInstanceTerminate(holder) == SingleInstanceTerminated) {
                // One second, given in microseconds, for the ended process to disappear and
                // release the lock.
                QThread::usleep(1000000);
                // Starting from 2, the first termination leaves 1 and the lock is tried again; a
                // second one leaves 0 and the start ends without a message box.
                if (--tries > 0)
                    continue;
                return false;
            }
        }

        QMessageBox box(QMessageBox::Critical,
                        QCoreApplication::applicationName() + QStringLiteral(" - Error"), QString(),
                        QMessageBox::Ok | QMessageBox::Close);
        box.setDefaultButton(QMessageBox::Ok);
        // Closing the box is no request to end the other instance.
        box.setEscapeButton(QMessageBox::Ok);
        const QAbstractButton *closeButton = box.button(QMessageBox::Close);
        // The trailing space belongs to the text, as "%2first" has none: the result reads "close
        // app (PID: 4711) first!" or, without an id, "close the other process first!".
        const QString pidText =
            holder.readable ? QStringLiteral("(PID: %1) ").arg(holder.processId) : QString();
        const QString name = holder.readable
                                 ? holder.program
                                 : QCoreApplication::translate("QObject", "the other process");
        // Filling all places in one arg() call keeps a "%1" inside a program name from being
        // replaced. fileName() shortens a path to its last part and leaves a text without a slash
        // as it is.
        box.setText(QCoreApplication::translate(
                        "QObject",
                        "Cannot start application.\n\nAnother instance of this application is "
                        "already running.\n\nPlease close %1 %2first!\n\nPressing the '%3' "
                        "button tries to terminate the existing instance automatically.")
                        .arg(QFileInfo(name).fileName(), pidText,
                             closeButton ? closeButton->text() : QStringLiteral("Close")));
        if (box.exec() != QMessageBox::Close)
            return false;
        MODULE_LOG().log() << "Asked to terminate application with pid=" << holder.processId
                           << " trying to terminate the process";
        // The result only selects the text of the later message. The lock is tried in any case,
        // since the holder may have ended by itself while the box was open or during the wait.
        const SingleInstanceTermination termination = SingleInstanceTerminate(holder);
        QThread::usleep(1000000);
        if (SingleInstanceLock->tryToUse())
            return true;
        // The start ends here: the user asked for the opposite, so say why.
        const QString reason = SingleInstanceNotFreedText(holder, termination);
        MODULE_LOG().log() << "Could not free the lock of the application with pid="
                           << holder.processId << ": " << reason;
        QMessageBox failed(QMessageBox::Critical,
                           QCoreApplication::applicationName() + QStringLiteral(" - Error"),
                           QCoreApplication::translate("QObject", "Cannot start application.") +
                               QStringLiteral("\n\n") + reason,
                           QMessageBox::Ok);
        failed.setDefaultButton(QMessageBox::Ok);
        failed.exec();
        return false;
    }
}
