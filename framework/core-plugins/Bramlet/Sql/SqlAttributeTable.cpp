/*
 * Keeps attributes as rows of one SQLite table that is read and replaced as a whole. The public
 * methods hand a job to the connection thread and wait for it, while open, close and replace do
 * the work there, so the driver connection is opened, used and closed by one thread. A connect
 * that succeeded has to come before rows are read or replaced.
 */
#include "SqlAttributeTable.h"

#include <Bramlet/Sql/SqlConnectionThread.h>
#include <Bramlet/Sql/SqlSchema.h>
#include <Shared/Logging/Log.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace Bramlet::Sql {

namespace {

const QString SqlAttributeTableName = QStringLiteral("attributes");
// The file format: SQLite keeps this text in sqlite_master and the schema check compares it.
const QString SqlAttributeTableCreate = QStringLiteral(
    R"(CREATE TABLE attributes ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "name" TEXT NOT NULL UNIQUE, "value" BLOB NOT NULL))");

} // namespace

SqlAttributeTable::SqlAttributeTable(const QString &className)
    : m_className(className), m_connectionThread(std::make_unique<SqlConnectionThread>(className))
{}

SqlAttributeTable::~SqlAttributeTable()
{
    // The connection has to be closed in the thread that opened it, so this runs as a job while
    // m_connectionThread still exists. That member is declared last and therefore destroyed first,
    // which ends the thread before m_database goes.
    m_connectionThread->run([this] {
        if (m_database.isOpen()) {
            MODULE_LOG().warning() << m_className << "::~" << m_className << "() database '"
                                   << m_databaseName << "' not closed, closing now";
        }
        close();
    });
}

bool SqlAttributeTable::connect(const QString &connectionName, const QString &databaseName)
{
    // Capturing the arguments by reference is sound because call() returns only after the job has
    // ended.
    return m_connectionThread->call(
        [this, &connectionName, &databaseName] { return open(connectionName, databaseName); });
}

bool SqlAttributeTable::isConnected() const
{
    return m_connectionThread->call([this] { return m_database.isValid() && m_database.isOpen(); });
}

bool SqlAttributeTable::open(const QString &connectionName, const QString &databaseName)
{
    // An open connection is kept as it is, without comparing databaseName with the name it was
    // opened under.
    if (m_database.isValid() && m_database.isOpen())
        return true;
    if (databaseName.isEmpty()) {
        MODULE_LOG().warning() << m_className
                               << "::connect() received empty database name, connection aborted";
        return false;
    }
    // An attempt that failed further down leaves its connection registered under the same name; it
    // is removed before that name is added again.
    close();
    m_databaseName = databaseName;
    // Backends of one path may overlap in time (one still closing while the next opens).
    m_database = QSqlDatabase::addDatabase(
        QStringLiteral("QSQLITE"),
        connectionName + QLatin1Char('#') + QString::number(reinterpret_cast<quintptr>(this), 16));
    // The option lets SQLite read the name as a URI instead of a plain path. It has to be set
    // before open(), as connect options do not affect an open connection.
    if (databaseName.startsWith(QLatin1String("file:")))
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    m_database.setDatabaseName(databaseName);
    if (!m_database.open()) {
        MODULE_LOG().critical() << m_className << "::connect() opening the database failed: "
                                << m_database.lastError().text();
        return false;
    }
    if (!m_database.driver()->hasFeature(QSqlDriver::LastInsertId)) {
        MODULE_LOG().critical() << m_className
                                << "::connect() connect failed, driver does not "
                                   "support QSqlDriver::LastInsertId";
        m_database.close();
        return false;
    }
    // The result of the creation is not read here: the comparison that follows decides for a new
    // table as it does for an old one.
    if (!HasTable(m_database, SqlAttributeTableName))
        QSqlQuery(m_database).exec(SqlAttributeTableCreate);
    if (!TablesMatchStatements(m_database, {SqlAttributeTableName}, {SqlAttributeTableCreate})) {
        MODULE_LOG().critical() << m_className
                                << "::connect() the database has an incompatible "
                                   "table structure, loading aborted";
        m_database.close();
        return false;
    }
    return true;
}

void SqlAttributeTable::close()
{
    if (!m_database.isValid())
        return;
    const QString name = m_database.connectionName();
    m_database.close();
    // removeDatabase() expects that no QSqlDatabase still refers to the connection, so the name is
    // taken first and the member is reset before the removal.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QList<SqlAttributeTable::Row> SqlAttributeTable::readRows() const
{
    return m_connectionThread->call([this] {
        QList<Row> rows;
        QSqlQuery query(m_database);
        query.exec(QStringLiteral("SELECT name, value FROM attributes"));
        // When the query fails, next() returns false at once, and the caller gets an empty list
        // just as for an empty table.
        while (query.next())
            rows.append({query.value(0).toString(), query.value(1)});
        return rows;
    });
}

bool SqlAttributeTable::replaceRows(const QList<Row> &rows, bool stopAtFirstFailure)
{
    return m_connectionThread->call(
        [this, &rows, stopAtFirstFailure] { return replace(rows, stopAtFirstFailure); });
}

bool SqlAttributeTable::replace(const QList<Row> &rows, bool stopAtFirstFailure)
{
    if (!m_database.transaction()) {
        MODULE_LOG().warning() << m_className
                               << "::saveAttributes() cannot save attributes: "
                                  "transaction cannot be started";
        return false;
    }
    // The connection reports errors of its own; those of a statement stay with the statement.
    QString error;
    const auto check = [&error](const QSqlQuery &query, bool succeeded) {
        if (!succeeded)
            error = query.lastError().text();
        return succeeded;
    };
    // SQLite runs DROP and CREATE inside the transaction too, so a rollback brings back the old
    // table with its rows. If the drop fails, the creation is not tried and the error of the drop
    // is kept.
    QSqlQuery table(m_database);
    bool written = check(table, table.exec(QStringLiteral("DROP TABLE IF EXISTS attributes"))) &&
                   check(table, table.exec(SqlAttributeTableCreate));
    if (written) {
        QSqlQuery insert(m_database);
        // OR IGNORE skips a row that breaks a constraint without failing the statement. Of the
        // rows ("a", 1) and ("a", 2) the first is stored, the second is dropped and the save still
        // succeeds. A row with a null value is left out in the same way.
        insert.prepare(
            QStringLiteral("INSERT OR IGNORE INTO attributes (name, value) VALUES (?, ?)"));
        for (const Row &row : rows) {
            insert.bindValue(0, row.first);
            insert.bindValue(1, row.second);
            if (!check(insert, insert.exec())) {
                // Once false, this stays false, so later inserts that succeed cannot lead to a
                // commit. When the loop goes on, error holds the text of the last failure: if rows
                // 1 and 3 fail, that of row 3 is logged.
                written = false;
                if (stopAtFirstFailure)
                    break;
            }
        }
    }
    if (written) {
        if (m_database.commit())
            return true;
        // Taken before the rollback, which may set an error of its own on the connection.
        error = m_database.lastError().text();
        MODULE_LOG().warning() << m_className
                               << "::saveAttributes() cannot save attributes: "
                                  "commit failed, triggering database rollback!";
        if (!m_database.rollback()) {
            MODULE_LOG().warning()
                << m_className << "::saveAttributes() cannot save attributes: rollback failed!";
        }
    } else {
        m_database.rollback();
    }
    MODULE_LOG().warning() << m_className
                           << "::saveAttributes() cannot save attributes, error=" << error;
    return false;
}

} // namespace Bramlet::Sql
