/*
 * Compares a database with an expected schema by reading sqlite_master: one query looks up a table
 * by name, the other strikes each stored CREATE text out of the joined expected statements until
 * nothing is left.
 */
#include "SqlSchema.h"

#include <Shared/Helpers/Helpers.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace Bramlet::Sql {

bool HasTable(const QSqlDatabase &database, const QString &table)
{
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(table);
    // False also stands for a query that could not be prepared or run.
    return query.exec() && query.next();
}

bool TablesMatchStatements(const QSqlDatabase &database, const QStringList &tables,
                           const QStringList &statements)
{
    QString expected = Shared::RemoveWhiteSpaces(statements.join(QString()).toUpper());
    QSqlQuery query(database);
    if (!query.exec(
            QStringLiteral("SELECT name, UPPER(sql) FROM sqlite_master WHERE type = 'table'")))
        return false;
    while (query.next()) {
        if (expected.isEmpty())
            return true;
        if (!tables.contains(query.value(0).toString(), Qt::CaseInsensitive))
            continue;
        const QString stored = Shared::RemoveWhiteSpaces(query.value(1).toString());
        // Removing the text of another column list leaves the statement in place.
        if (!stored.isEmpty())
            expected.remove(stored, Qt::CaseSensitive);
    }
    // Text still left here means that some statement has no matching stored text.
    return expected.isEmpty();
}

} // namespace Bramlet::Sql
