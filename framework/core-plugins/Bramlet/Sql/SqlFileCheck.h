#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSqlDatabase;
class QThread;

namespace Bramlet::Sql {

// What a file holds, judged by its size and its first bytes before SQLite opens it.
enum class SqlFileContent { Missing, Empty, NotSQLite, SQLite };

SqlFileContent ReadSqlFileContent(const QString &fileName);
// What is missing of a file cut off: the finding when the file is shorter than its header says,
// empty otherwise (also when the header's page count is not valid).
QString ReadSqlFileCutOff(const QString &fileName);

// SQLite's quick check of the connection's database (the structure of every table and index,
// not whether index rows match table rows, nor the bytes of values): what it found wrong, empty
// when the file is sound. A check that fails to run reports its error.
QStringList QuickCheck(const QSqlDatabase &database);
// SQLite's full check: the quick check, and every index row against its table.
QStringList IntegrityCheck(const QSqlDatabase &database);

// Runs a check of a database file on a read-only connection and a thread of its own and reports
// the findings, in that thread, unless it was destroyed before. Destroying it interrupts a check
// under way and waits for the thread.
class SqlBackgroundCheck
{
public:
    using Check = QStringList (*)(const QSqlDatabase &database);
    using Report = std::function<void(const QStringList &findings)>;

    SqlBackgroundCheck(const QString &fileName, Check check, const Report &report);
    ~SqlBackgroundCheck();

    SqlBackgroundCheck(const SqlBackgroundCheck &) = delete;
    SqlBackgroundCheck &operator=(const SqlBackgroundCheck &) = delete;

private:
    void run(const QString &fileName, Check check, const Report &report);

    QMutex m_mutex;
    // The driver's handle while the check runs, for interrupting it.
    void *m_handle = nullptr;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace Bramlet::Sql
