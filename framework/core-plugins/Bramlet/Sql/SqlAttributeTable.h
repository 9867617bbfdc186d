#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::Sql {

class SqlConnectionThread;

// The table "attributes" of an SQLite attribute file (one row per attribute: its path below
// the backend and its value) behind one connection in a thread of its own. Shared by the
// SQLite attribute backends, which differ only in how a value is stored; its messages carry
// the backend's class name.
class SqlAttributeTable
{
public:
    using Row = QPair<QString, QVariant>;

    explicit SqlAttributeTable(const QString &className);
    ~SqlAttributeTable();

    SqlAttributeTable(const SqlAttributeTable &) = delete;
    SqlAttributeTable &operator=(const SqlAttributeTable &) = delete;

    // Opens (creating a missing file and table) and checks the table; true when already open.
    // The driver connection is named after connectionName and this object.
    bool connect(const QString &connectionName, const QString &databaseName);
    bool isConnected() const;
    // Name and value of every row, the value as the driver returns it.
    QList<Row> readRows() const;
    // Replaces the whole table by the rows in one transaction; a failed save leaves the file as
    // it was. Without stopAtFirstFailure every insert runs before the save fails.
    bool replaceRows(const QList<Row> &rows, bool stopAtFirstFailure);

private:
    // These run in the connection's thread.
    bool open(const QString &connectionName, const QString &databaseName);
    void close();
    bool replace(const QList<Row> &rows, bool stopAtFirstFailure);

    const QString m_className;
    QString m_databaseName;
    QSqlDatabase m_database;
    const std::unique_ptr<SqlConnectionThread> m_connectionThread;
};

} // namespace Bramlet::Sql
