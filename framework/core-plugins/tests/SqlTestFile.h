#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariantList>

namespace Testing {

// A second connection of the test's own thread to a database file, to set up and inspect
// what a storage or backend wrote.
class SqlTestFile
{
public:
    explicit SqlTestFile(const QString &file) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(file);
        database.open();
    }
    ~SqlTestFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    SqlTestFile(const SqlTestFile &) = delete;
    SqlTestFile &operator=(const SqlTestFile &) = delete;

    bool exec(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(statement);
    }
    // The first column of every row.
    QVariantList column(const QString &statement) const
    {
        QVariantList values;
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(statement)) {
            while (query.next())
                values << query.value(0);
        }
        return values;
    }

private:
    const QString m_name;
};

} // namespace Testing
