#include "DacCatalogStorage.h"

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

namespace Catalog {
namespace {

const QString cCatalogBaseName = QStringLiteral("DAC Catalog");
const QString cCatalogSuffix = QStringLiteral("cdac");
constexpr int cCatalogAttempts = 10;

// The program's main window, the parent of the catalogue's questions; null before it is there.
QWidget *CatalogMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

QDir CatalogFolder()
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true);
}

// The plain default name for attempt 0, the numbered names after it.
QString CatalogDefaultPath(const int attempt)
{
    const QString name =
        attempt == 0 ? cCatalogBaseName + QStringLiteral(".") + cCatalogSuffix
                     : cCatalogBaseName + QStringLiteral(" (%1).").arg(attempt) + cCatalogSuffix;
    return CatalogFolder().absoluteFilePath(name);
}

QString CatalogReadRemembered()
{
    QFile file(DacCatalogStorage::RememberedFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readLine();
}

// The entries a catalogue holds: classification -> the stored type of the version this program
// reads.
template<typename... Kinds> QHash<QString, QString> CatalogKindsOf()
{
    QHash<QString, QString> kinds;
    (kinds.insert(Kinds::Category(),
                  (QStringLiteral("custom:") + CommonDRELM::DataEntryParserKey<Kinds>()).toLower()),
     ...);
    return kinds;
}

const QHash<QString, QString> &CatalogKinds()
{
    using namespace CommonDRELM::Entries;
    static const QHash<QString, QString> kinds =
        CatalogKindsOf<Cable::CableV1, Customer::CustomerV1, Location::LocationV1, Person::PersonV1,
                       Procedure::ProcedureV1, Test::TestV1>();
    return kinds;
}

// The columns of the catalogue's tables as the catalogue makes them, "name type" each.
const QHash<QString, QStringList> &CatalogColumns()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("entries"),
         {QStringLiteral("id INTEGER"), QStringLiteral("guid TEXT"), QStringLiteral("type TEXT"),
          QStringLiteral("name TEXT"), QStringLiteral("classification TEXT")}},
        {QStringLiteral("elements"),
         {QStringLiteral("id INTEGER"), QStringLiteral("guid TEXT"),
          QStringLiteral("entry INTEGER"), QStringLiteral("timestamp INTEGER"),
          QStringLiteral("data BLOB"), QStringLiteral("active INTEGER")}}};
    return columns;
}

QString CatalogTr(const char *text)
{
    return QCoreApplication::translate("PellwickApplication", text);
}

const QStringList cCatalogTables{QStringLiteral("entries"), QStringLiteral("elements")};
// The indexes of the tables, by name, with the statements that make them.
const QList<QPair<QString, QString>> cCatalogIndexes{
    {QStringLiteral("entries_id_guid_index"),
     QStringLiteral(R"(CREATE UNIQUE INDEX IF NOT EXISTS "entries_id_guid_index" ON "entries" )"
                    R"(("id" ASC, "guid" ASC))")},
    {QStringLiteral("elements_id_guid_entry_index"),
     QStringLiteral(R"(CREATE UNIQUE INDEX IF NOT EXISTS "elements_id_guid_entry_index" ON )"
                    R"("elements" ("id" ASC, "guid" ASC, "entry" ASC))")}};

// The names of the tables and indexes the file holds; false when they cannot be read.
bool CatalogSchemaNames(QSqlDatabase &database, QStringList &names)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')")))
        return false;
    while (query.next())
        names << query.value(0).toString();
    return true;
}

// What a catalogue file's tables and rows show wrong: tables missing (with their indexes),
// tables of other columns, entries of a kind or version the catalogue does not read, entries or
// elements stored more than once, elements without data and values no catalogue writes. Empty when
// it has none, or when its table list cannot be read, which the storage then tells. A missing index
// alone is no finding: every row is readable without it. Read-only: opening the file in any other
// way would make what is missing, writing to a damaged file.
QStringList CatalogFindings(const QString &path)
{
    const QString connection =
        QStringLiteral("catalog-inspection-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList findings;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.setDatabaseName(path);
        if (database.open()) {
            QStringList names;
            const bool listed = CatalogSchemaNames(database, names);
            QStringList missing;
            for (const QString &table : cCatalogTables)
                if (listed && !names.contains(table))
                    missing << table;
            if (!missing.isEmpty()) {
                for (const auto &index : cCatalogIndexes)
                    if (!names.contains(index.first))
                        missing << index.first;
                findings << CatalogTr("parts of it are missing (%1)")
                                .arg(missing.join(QStringLiteral(", ")));
            }
            QSqlQuery query(database);
            query.setForwardOnly(true);
            // The rows are read only when both tables have the catalogue's columns.
            bool columnsKnown = !names.isEmpty();
            for (auto table = CatalogColumns().cbegin(); table != CatalogColumns().cend();
                 ++table) {
                if (!names.contains(table.key()))
                    continue;
                QStringList columns;
                if (query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.key()))) {
                    while (query.next())
                        columns << query.value(1).toString() + QLatin1Char(' ') +
                                       query.value(2).toString().toUpper();
                }
                if (columns != table.value()) {
                    columnsKnown = false;
                    findings << CatalogTr("the table \"%1\" has other columns (%2)")
                                    .arg(table.key(), columns.join(QStringLiteral(", ")));
                }
            }
            columnsKnown = columnsKnown && names.contains(QStringLiteral("entries")) &&
                           names.contains(QStringLiteral("elements"));
            if (columnsKnown && query.exec(QStringLiteral(
                                    "SELECT classification, type, count(*) FROM entries "
                                    "GROUP BY classification, type ORDER BY classification"))) {
                while (query.next()) {
                    const QString classification = query.value(0).toString();
                    const QString type = query.value(1).toString();
                    const auto known = CatalogKinds().constFind(classification);
                    if (known == CatalogKinds().cend())
                        findings
                            << CatalogTr("entries of the unknown kind \"%1\"").arg(classification);
                    else if (type.toLower() != known.value())
                        findings << CatalogTr("entries \"%1\" of the unknown version \"%2\"")
                                        .arg(classification, type);
                }
            }
            if (columnsKnown &&
                query.exec(QStringLiteral("SELECT classification, count(*) FROM entries GROUP BY "
                                          "classification, name HAVING count(*) > 1 ORDER BY "
                                          "classification"))) {
                while (query.next())
                    findings << CatalogTr("the entry \"%1\" stored %2 times")
                                    .arg(query.value(0).toString())
                                    .arg(query.value(1).toLongLong());
            }
            const QList<QPair<QString, const char *>> values{
                {QStringLiteral("SELECT count(*) FROM entries WHERE typeof(guid) != 'text' OR "
                                "typeof(type) != 'text' OR typeof(name) != 'text' OR "
                                "typeof(classification) != 'text'"),
                 QT_TRANSLATE_NOOP("PellwickApplication", "%1 entries with unreadable values")},
                {QStringLiteral("SELECT count(*) FROM elements WHERE typeof(guid) != 'text' OR "
                                "typeof(entry) != 'integer' OR typeof(timestamp) != 'integer' OR "
                                "typeof(data) != 'blob' OR typeof(active) != 'integer' OR active "
                                "NOT IN (0, 1)"),
                 QT_TRANSLATE_NOOP("PellwickApplication", "%1 elements with unreadable values")},
                {QStringLiteral("SELECT count(*) FROM elements WHERE typeof(data) = 'blob' AND "
                                "length(data) = 0"),
                 QT_TRANSLATE_NOOP("PellwickApplication", "%1 elements without data")},
                // Copies of an element under new uuids: the same item again at the same time.
                {QStringLiteral("SELECT coalesce(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM "
                                "elements GROUP BY entry, timestamp, data HAVING n > 1)"),
                 QT_TRANSLATE_NOOP("PellwickApplication", "%1 elements stored more than once")}};
            for (const auto &value : values) {
                if (columnsKnown && query.exec(value.first) && query.next() &&
                    query.value(0).toLongLong() > 0)
                    findings << CatalogTr(value.second).arg(query.value(0).toLongLong());
            }
            query.finish();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return findings;
}

// Makes the indexes a sound catalogue file lacks. False when one is missing and the file cannot
// be written; a file that lacks none is not opened for writing.
bool CatalogMakeIndexes(const QString &path)
{
    const QString connection =
        QStringLiteral("catalog-indexes-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool made = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.setDatabaseName(path);
        QStringList missing;
        if (database.open()) {
            // A file whose table list cannot be read is the storage's to judge.
            QStringList names;
            if (CatalogSchemaNames(database, names)) {
                for (const auto &index : cCatalogIndexes)
                    if (!names.contains(index.first))
                        missing << index.second;
            }
            database.close();
        }
        if (!missing.isEmpty()) {
            database.setConnectOptions(QString());
            made = database.open();
            for (const QString &statement : qAsConst(missing))
                made = made && QSqlQuery(database).exec(statement);
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return made;
}

void CatalogRemember(const QString &path)
{
    QFile file(DacCatalogStorage::RememberedFilePath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream(&file) << path;
}

} // namespace

DacCatalogStorage::DacCatalogStorage(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const FailureHandler &onFailure)
    : Utilities::GuiContextVisitor(context), m_onFailure(onFailure)
{}

DacCatalogStorage::~DacCatalogStorage() = default;

QString DacCatalogStorage::StorageName(const QString &path)
{
    const QString decoded = StorageUrl(path).path(QUrl::FullyDecoded).simplified();
    return QString::fromLatin1(
        QCryptographicHash::hash(decoded.toUtf8(), QCryptographicHash::Sha512).toHex());
}

QUrl DacCatalogStorage::StorageUrl(const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("sqlite"));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QString DacCatalogStorage::RememberedFilePath()
{
    return Shared::GetConfigurationDirectory().absoluteFilePath(
        QStringLiteral(MODULE_NAME) + QStringLiteral(" Current Database.config"));
}

QString DacCatalogStorage::AskForCatalogFile()
{
    // The main window's child: the window destroyed while the dialog waits takes it along.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(CatalogMainWindow(), QObject::tr("Select local database file"),
                        CatalogFolder().absolutePath(),
                        QObject::tr("Database files (%1);;All files (*.*)").arg(cCatalogSuffix));
    dialog->selectFile(cCatalogBaseName + QStringLiteral(".") + cCatalogSuffix);
    dialog->setDefaultSuffix(cCatalogSuffix);
    const int answer = dialog->exec();
    if (!dialog)
        return QString();
    const QStringList selectedFiles = dialog->selectedFiles();
    delete dialog.data();
    if (answer != QDialog::Accepted || selectedFiles.isEmpty() || selectedFiles.first().isEmpty())
        return QString();
    const QFileInfo selected(selectedFiles.first());
    const QString name = selected.suffix().isEmpty()
                             ? selected.completeBaseName() + QStringLiteral(".") + cCatalogSuffix
                             : selected.fileName();
    return selected.absoluteDir().absoluteFilePath(name);
}

QString DacCatalogStorage::DamageOf(const QString &path)
{
    QFile file(path);
    const char *finding = QT_TRANSLATE_NOOP("PellwickApplication", "its tables cannot be read");
    QStringList findings;
    if (!file.open(QIODevice::ReadOnly))
        finding = QT_TRANSLATE_NOOP("PellwickApplication", "it cannot be read");
    else if (file.size() == 0)
        finding = QT_TRANSLATE_NOOP("PellwickApplication", "it is empty");
    else if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        finding = QT_TRANSLATE_NOOP("PellwickApplication",
                                    "its first bytes are not those of a catalogue file");
    else
        findings = CatalogFindings(path);
    const QString found =
        findings.isEmpty() ? CatalogTr(finding) : findings.join(QStringLiteral("; "));
    return QCoreApplication::translate(
               "PellwickApplication",
               "The catalogue file \"%1\" is damaged and cannot be opened: %2. It is left as it "
               "is.")
        .arg(QDir::toNativeSeparators(path), found);
}

std::optional<QString> DacCatalogStorage::AskOperator(const QString &damage)
{
    // The main window's child: the window destroyed while the box waits takes it along, and the
    // operator is not asked again.
    const QPointer<QWidget> window = CatalogMainWindow();
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical,
                        QCoreApplication::translate("PellwickApplication", "Database Error!"),
                        QCoreApplication::translate(
                            "PellwickApplication",
                            "Failed to create the database. Please specify a file name manually."),
                        QMessageBox::Ok | QMessageBox::Abort, window);
    box->setInformativeText(damage);
    box->setDefaultButton(QMessageBox::Abort);
    const bool inWindow = !window.isNull();
    const int answer = box->exec();
    // Gone with the window: the program is closing already.
    if (!box)
        return std::nullopt;
    delete box.data();
    if (answer == QMessageBox::Ok) {
        const QString file = AskForCatalogFile();
        if (inWindow && !window)
            return std::nullopt;
        return file;
    }
    // Closing the windows runs the main program's own shut-down, which releases the modules and
    // the libraries in order; ending the process here would skip that.
    QMetaObject::invokeMethod(qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);
    return std::nullopt;
}

bool DacCatalogStorage::createStorage(const QString &candidate)
{
    const auto appData = getAppData();
    if (candidate.isEmpty() || !appData)
        return false;
    // A file there with a finding is damaged: it is not opened, so that nothing is written to it
    // and nothing it holds is shown as what it is not. An empty file is no catalogue either: the
    // catalogue writes its tables at once, and opening it would make a new one in it.
    // A sound file whose missing index cannot be made is read as it is.
    const QFileInfo file(candidate);
    m_readOnly = false;
    if (file.isFile()) {
        if (file.size() == 0 || !CatalogFindings(candidate).isEmpty())
            return false;
        m_readOnly = !CatalogMakeIndexes(candidate);
    }
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode =
        m_readOnly ? Bramlet::AppData::Storages::ReadOnly : Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = StorageUrl(candidate).path(QUrl::FullyDecoded);
    return appData->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), StorageName(candidate), options,
        Bramlet::Notification::PostCreate, QString());
}

void DacCatalogStorage::publish(const QString &key, const QString &value)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAttributePath(Shared::GuiContexts::Modules,
                             {QStringLiteral("catalog"), QStringLiteral("dac"), key}),
            value, Bramlet::Notification::PostUpdate);
}

bool DacCatalogStorage::open()
{
    const QString remembered = CatalogReadRemembered();
    QString candidate = remembered;
    int attempt = 0;
    for (;;) {
        if (remembered.isEmpty() && attempt < cCatalogAttempts)
            candidate = CatalogDefaultPath(attempt++);
        if (createStorage(candidate)) {
            publish(QStringLiteral("current_dac_storage"), StorageName(candidate));
            publish(QStringLiteral("current_dac_storage_url"), StorageUrl(candidate).toString());
            publish(Attributes::cCurrentStorageNote,
                    m_readOnly ? CatalogTr("Its index is missing and cannot be made, as the file "
                                           "cannot be written: it is opened read-only and "
                                           "nothing is saved to it.")
                               : QString());
            break;
        }
        // A catalogue that is there is the operator's: not silently replaced by a new one.
        const QFileInfo file(candidate);
        const QString damage = file.isFile() ? DamageOf(candidate) : QString();
        if (!damage.isEmpty()) {
            MODULE_LOG().warning() << "DacCatalogStorage::open() " << damage;
            attempt = cCatalogAttempts;
        }
        if (!damage.isEmpty() || !remembered.isEmpty() || attempt >= cCatalogAttempts) {
            const std::optional<QString> next = m_onFailure ? m_onFailure(damage) : std::nullopt;
            if (!next)
                return false;
            candidate = *next;
        }
    }
    publish(QStringLiteral("current_dac_storage_status"), QStringLiteral("loaded"));
    CatalogRemember(candidate);
    return true;
}

} // namespace Catalog
