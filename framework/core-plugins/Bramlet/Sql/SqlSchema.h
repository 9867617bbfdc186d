#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace Bramlet::Sql {

// Whether the database lists a table of that name in sqlite_master.
bool HasTable(const QSqlDatabase &database, const QString &table);

// Whether the stored CREATE TABLE texts of the named tables are exactly the given statements,
// up to letter case and white space: every statement must be covered by a stored text and no
// stored text may differ from its statement. Other tables are ignored.
bool TablesMatchStatements(const QSqlDatabase &database, const QStringList &tables,
                           const QStringList &statements);

} // namespace Bramlet::Sql
