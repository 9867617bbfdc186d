#include "SqlFileCheck.h"

#include <QFile>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace Bramlet::Sql {

namespace {

// Every SQLite database file begins with these 16 bytes.
const QByteArray SqlFileCheckHeader("SQLite format 3\0", 16);

// sqlite3_interrupt() of the SQLite library that the driver runs on, which is loaded with it:
// the one call that may stop a statement from another thread.
using SqlFileCheckInterruptFunction = void (*)(void *);

SqlFileCheckInterruptFunction SqlFileCheckInterrupt()
{
    // Looked up once. If the symbol is not found this stays null, and the destructor waits until
    // the check ends by itself.
    static const auto function = reinterpret_cast<SqlFileCheckInterruptFunction>(
        QLibrary::resolve(QStringLiteral("sqlite3"), 0, "sqlite3_interrupt"));
    return function;
}

void *SqlFileCheckHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores an sqlite3 pointer, so data() is the address of that pointer and has to
    // be dereferenced once. The type name is compared first because the cast itself checks
    // nothing.
    return *static_cast<void *const *>(handle.data());
}

} // namespace

SqlFileContent ReadSqlFileContent(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return SqlFileContent::Missing;
    if (file.size() == 0)
        return SqlFileContent::Empty;
    // A file that exists but cannot be read counts as SQLite: only bytes that were read can show
    // another kind. A file shorter than 16 bytes fails the comparison below.
    if (!file.open(QIODevice::ReadOnly))
        return SqlFileContent::SQLite;
    return file.read(SqlFileCheckHeader.size()) == SqlFileCheckHeader ? SqlFileContent::SQLite
                                                                      : SqlFileContent::NotSQLite;
}

QString ReadSqlFileCutOff(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(SqlFileCheckHeader))
        return QString();
    const auto bigEndian = [&header](int offset, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(header.at(offset + i));
        return value;
    };
    // The page count is valid while the change counter matches its copy.
    if (bigEndian(24, 4) != bigEndian(92, 4))
        return QString();
    // A page size of 65536 does not fit into two bytes and is stored as 1. With 4096-byte pages
    // and a count of 10, 40960 bytes are expected, so a file of 36864 bytes lacks 4096. A count of
    // 0 expects nothing and yields no finding.
    const quint64 pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const quint64 expected = pageSize * bigEndian(28, 4);
    const quint64 size = quint64(file.size());
    if (size >= expected)
        return QString();
    return QStringLiteral("the file is cut off: %1 of its %2 bytes are missing")
        .arg(expected - size)
        .arg(expected);
}

namespace {

QStringList SqlFileCheckRun(const QSqlDatabase &database, const QString &pragma)
{
    QSqlQuery query(database);
    // The first few findings say enough.
    if (!query.exec(QStringLiteral("PRAGMA %1(5)").arg(pragma)))
        return {query.lastError().text()};
    QStringList findings;
    // The heading SQLite puts above what it found in a database says nothing itself.
    while (query.next()) {
        const QString finding = query.value(0).toString();
        if (!finding.startsWith(QLatin1String("*** in database ")))
            findings << finding;
    }
    if (query.lastError().isValid())
        findings << query.lastError().text();
    // A single "ok" is SQLite's way of reporting no findings. A run without any usable row becomes
    // a finding itself, so an empty list comes only from that "ok".
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return findings.isEmpty() ? QStringList{QStringLiteral("no result")} : findings;
}

} // namespace

QStringList QuickCheck(const QSqlDatabase &database)
{
    return SqlFileCheckRun(database, QStringLiteral("quick_check"));
}

QStringList IntegrityCheck(const QSqlDatabase &database)
{
    return SqlFileCheckRun(database, QStringLiteral("integrity_check"));
}

// The thread takes copies of the arguments, since it runs on after the constructor has returned.
SqlBackgroundCheck::SqlBackgroundCheck(const QString &fileName, Check check, const Report &report)
    : m_thread(QThread::create([this, fileName, check, report] { run(fileName, check, report); }))
{
    m_thread->setObjectName(QStringLiteral("SqlFileCheck"));
    m_thread->start(QThread::LowPriority);
}

SqlBackgroundCheck::~SqlBackgroundCheck()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        // Interrupting under the lock keeps the handle valid: run() clears it under the same lock
        // before it closes the connection.
        if (m_handle && SqlFileCheckInterrupt())
            SqlFileCheckInterrupt()(m_handle);
    }
    m_thread->wait();
}

void SqlBackgroundCheck::run(const QString &fileName, Check check, const Report &report)
{
    const QString name = QStringLiteral("SqlFileCheck-") + QUuid::createUuid().toString();
    QStringList findings;
    bool checked = false;
    {
        // This block ends the local QSqlDatabase before removeDatabase() is called for its name.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.setDatabaseName(fileName);
        if (database.open()) {
            {
                QMutexLocker locker(&m_mutex);
                // If the stop came first, no handle is published and the check is not started.
                m_handle = m_stopping ? nullptr : SqlFileCheckHandle(database);
                checked = !m_stopping;
            }
            if (checked)
                findings = check(database);
            QMutexLocker locker(&m_mutex);
            m_handle = nullptr;
            // An interrupted check returns the interruption as an error text, which says nothing
            // about the file, so its findings are dropped.
            checked = checked && !m_stopping;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The report runs in this thread without m_mutex, and the destructor waits for it. It must
    // therefore not wait for anything the destroying thread holds.
    if (checked)
        report(findings);
}

} // namespace Bramlet::Sql
