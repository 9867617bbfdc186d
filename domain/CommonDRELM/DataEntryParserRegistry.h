#pragma once

#include <CommonDRELM/Export.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}

namespace CommonDRELM {

// Hands the parsers of the entry types to the data repository, each under its parser key as
// the detail of the category type custom. Entry types register while the library loads, which
// may be before the framework core has made the repository (a program that links the library
// loads it before its main runs): a parser that finds no repository waits, with a warning, and
// goes to the repository at the next registration or call of registerPendingParsers that
// finds one; those of the process registry go as soon as the core is loaded.
class TRASTOR_EXPORT DataEntryParserRegistry
{
public:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface>;
    using ParserCreator =
        Bramlet::AppData::Interfaces::DataElementRegistrationInterface::ParserCreator;

    // The registry of the process, which asks the application framework for the repository
    // once an application object exists (before that, nothing could have made it), and hands
    // it the waiting parsers on the thread that loads the core, before that load returns.
    static DataEntryParserRegistry *getInstance();

    explicit DataEntryParserRegistry(std::function<RepositoryPtr()> repository);
    DataEntryParserRegistry(const DataEntryParserRegistry &) = delete;
    DataEntryParserRegistry &operator=(const DataEntryParserRegistry &) = delete;
    ~DataEntryParserRegistry();

    // Registers the parser with the repository, or keeps it until there is one. A key given
    // before keeps its first creator; a key the repository knows already keeps its parser.
    void registerParser(const QString &parserKey, const ParserCreator &creator);
    // Registers the waiting parsers when there is a repository; the number handed to it.
    int registerPendingParsers();
    QStringList getPendingParserKeys() const;

private:
    using Registration = std::pair<QString, ParserCreator>;

    int registerWith(const RepositoryPtr &repository, const QVector<Registration> &registrations);

    const std::function<RepositoryPtr()> m_repository;
    mutable QMutex m_mutex;
    QStringList m_keys;
    QVector<Registration> m_pending;
};

} // namespace CommonDRELM
