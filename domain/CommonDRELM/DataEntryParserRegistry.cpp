#include "CommonDRELM/DataEntryParserRegistry.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>

namespace CommonDRELM {

DataEntryParserRegistry *DataEntryParserRegistry::getInstance()
{
    // The framework core is loaded by the first request for it, which must not come from a
    // library loaded before the application object: the core would be loaded too early.
    static DataEntryParserRegistry registry([]() -> RepositoryPtr {
        if (!QCoreApplication::instance())
            return nullptr;
        return Utilities::GetAppDataRepositoryInterface();
    });
    // The waiting parsers go to the repository as soon as the core has made it.
    static const bool awaitingCore = [] {
        Utilities::CallWhenCoreLoaded([] { registry.registerPendingParsers(); });
        return true;
    }();
    Q_UNUSED(awaitingCore)
    return &registry;
}

DataEntryParserRegistry::DataEntryParserRegistry(std::function<RepositoryPtr()> repository)
    : m_repository(std::move(repository))
{}

DataEntryParserRegistry::~DataEntryParserRegistry() = default;

void DataEntryParserRegistry::registerParser(const QString &parserKey, const ParserCreator &creator)
{
    bool firstToWait = false;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_keys.contains(parserKey))
            return;
        m_keys.append(parserKey);
        firstToWait = m_pending.isEmpty();
        m_pending.append({parserKey, creator});
    }
    registerPendingParsers();
    // Only the first parser to wait warns. The attempt may have loaded the core, whose arrival
    // registered the parsers from within it: what is still pending tells.
    if (!firstToWait || !getPendingParserKeys().contains(parserKey))
        return;
    MODULE_LOG().warning() << "DataEntryParserRegistry::registerParser() found no data "
                              "repository, the parsers wait for one, first key="
                           << parserKey;
}

int DataEntryParserRegistry::registerPendingParsers()
{
    QVector<Registration> pending;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_pending.isEmpty())
            return 0;
    }
    const RepositoryPtr repository = m_repository();
    if (!repository)
        return 0;
    {
        const QMutexLocker locker(&m_mutex);
        pending.swap(m_pending);
    }
    return registerWith(repository, pending);
}

QStringList DataEntryParserRegistry::getPendingParserKeys() const
{
    const QMutexLocker locker(&m_mutex);
    QStringList keys;
    for (const Registration &registration : m_pending)
        keys.append(registration.first);
    return keys;
}

int DataEntryParserRegistry::registerWith(const RepositoryPtr &repository,
                                          const QVector<Registration> &registrations)
{
    const auto elements = repository->getElementRegistrationInterface();
    if (!elements) {
        const QMutexLocker locker(&m_mutex);
        m_pending = registrations + m_pending;
        return 0;
    }
    for (const Registration &registration : registrations) {
        // A category registered already keeps its parser.
        elements->registerDataElementType(Bramlet::AppData::Custom, registration.first,
                                          registration.second);
    }
    return registrations.size();
}

} // namespace CommonDRELM
