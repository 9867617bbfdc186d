#include "FrameworkGuiSettingsLoader.h"

#include "Data/SettingsData.h"
#include "Data/SettingsDataParser.h"
#include "Data/SettingsKeyMonitor.h"

#include <Shared/Helpers/Helpers.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QDateTime>
#include <QFile>

namespace {

const char SettingsLoaderEntryName[] = "preferences";

// A default-settings path with "*" standing for one path element.
QRegularExpression SettingsLoaderPattern(const QString &path)
{
    QString pattern = QRegularExpression::escape(path);
    pattern.replace(QStringLiteral("\\*"), QStringLiteral("[^.]*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

FrameworkGuiSettingsLoader::FrameworkGuiSettingsLoader(const QString &defaultSettingsFile,
                                                       const QString &name,
                                                       const SplashFunction &splash)
    : m_defaultSettingsFile(defaultSettingsFile)
    , m_name(name)
    , m_splash(splash)
    , m_configuration(Utilities::GetAppConfigRepositoryInterface())
    , m_data(Utilities::GetAppDataRepositoryInterface())
    , m_entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    m_keysWrapper = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Settings, "keys", "*"), true, false);

    QFile defaults(m_defaultSettingsFile);
    if (m_configuration && defaults.exists() && defaults.open(QIODevice::ReadOnly)) {
        const QString base = getContext(Shared::GuiContexts::Type(0));
        while (!defaults.atEnd()) {
            const QString line = QString::fromUtf8(defaults.readLine()).trimmed();
            if (line.isEmpty())
                continue;
            const QString path = base + line;
            m_defaultPatterns.append(SettingsLoaderPattern(path));
            m_createHandles.append(
                m_configuration->getNotificationInterface()->registerCreateExaminer(
                    path,
                    [this](const QString &created, const Bramlet::Notification::CreatePoint &,
                           const bool &) { addSettingsPath(created); },
                    Bramlet::Notification::PostCreate));
        }
    }

    const auto lastElement = [this](const QString &path) {
        const QStringList elements =
            m_configuration ? m_configuration->getPathElementsFromPath(path) : QStringList();
        return elements.isEmpty() ? QString() : elements.last();
    };
    connect(m_keysWrapper.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this, lastElement](const QString &path) {
                const QString key = lastElement(path);
                if (!key.isEmpty())
                    onSettingsKeyAdded(key);
            });
    connect(m_keysWrapper.get(), &Utilities::NotificationWrapper::pathDeleted, this,
            [this, lastElement](const QString &path) {
                const QString key = lastElement(path);
                if (!key.isEmpty())
                    onSettingsKeyRemoved(key);
            });
    m_keysWrapper->setActive(true);

    connect(&m_saveTimer, &QTimer::timeout, this,
            &FrameworkGuiSettingsLoader::onSaveSettingsRequested);
    m_saveTimer.setInterval(1000);
}

FrameworkGuiSettingsLoader::~FrameworkGuiSettingsLoader()
{
    // The handlers reach this object: their registrations end first.
    m_createHandles.clear();
    m_keysWrapper.reset();
    m_entryMonitor.reset();
    const QMutexLocker locker(&m_mutex);
    m_keyMonitors.clear();
}

QString FrameworkGuiSettingsLoader::StorageFilePath()
{
    return Shared::GetConfigurationDirectory().absoluteFilePath(QStringLiteral(MODULE_NAME) +
                                                                QStringLiteral(".preferences"));
}

bool FrameworkGuiSettingsLoader::loadSettings()
{
    if (m_splash)
        m_splash(tr("Loading settings"), QString());
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &FrameworkGuiSettingsLoader::onDataEntryLoadStatusChanged);
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &FrameworkGuiSettingsLoader::onStoredElementAdded);
    m_entryMonitor->initializeEntryMonitor(m_name, QString::fromLatin1(SettingsLoaderEntryName),
                                           nullptr);
    Data::RegisterSettingsDataParser();
    if (!m_data)
        return false;
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = QFileInfo(StorageFilePath()).absoluteFilePath();
    // Waits until the storage is linked: a save right after the start (a close within the first
    // second) would otherwise find no storage of that name and be lost.
    return m_data->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), m_name, options, Bramlet::Notification::PostCreate, QString());
}

void FrameworkGuiSettingsLoader::onDataEntryLoadStatusChanged(
    Utilities::DataEntryMonitor::LoadStatus loadStatus)
{
    if (loadStatus != Utilities::DataEntryMonitor::Loaded)
        return;
    if (m_splash)
        m_splash(tr("Apply settings"), QString());
    applyStoredSettings();
}

void FrameworkGuiSettingsLoader::onStoredElementAdded()
{
    if (m_awaitingElement)
        applyStoredSettings();
}

void FrameworkGuiSettingsLoader::applyStoredSettings()
{
    const auto entry = m_entryMonitor ? m_entryMonitor->getEntry() : nullptr;
    if (!entry || !m_configuration)
        return;
    const auto query = entry->getQueryInterface();
    // The entry may report itself loaded before its stored element has arrived: the element's
    // arrival applies it then.
    m_awaitingElement = query->getNumberOfDataElements(Bramlet::AppData::ActiveElements) < 1;
    if (m_awaitingElement)
        return;
    const quint64 count = query->getNumberOfDataElements(Bramlet::AppData::AllElements);
    const auto element = query->getDataElementByIndex(count - 1);
    // An element this run saved holds values taken before the latest changes: its load report,
    // late on a busy machine, would undo them.
    if (m_savedSince > 0 && element && element->getQueryInterface() &&
        element->getQueryInterface()->getTimestamp() >= m_savedSince)
        return;
    QVariant value;
    if (!element ||
        !entry->getManipulationInterface()->readDataElementValueByUuid(element->getUuid(), value))
        return;
    Data::SettingsDataConstPtr settings;
    if (value.userType() == qMetaTypeId<Data::SettingsDataConstPtr>())
        settings = value.value<Data::SettingsDataConstPtr>();
    else if (value.convert(qMetaTypeId<Data::SettingsDataConstPtr>()))
        settings = value.value<Data::SettingsDataConstPtr>();
    if (!settings)
        return;

    const auto attributes = m_configuration->getAttributesQueryInterface();
    const QMutexLocker locker(&m_mutex);
    const QHash<QString, QVariant> values = settings->getValues();
    for (auto pair = values.cbegin(); pair != values.cend(); ++pair) {
        const QString key = Data::SettingsKeyOfPath(pair.key());
        if (const MonitorPtr monitor = m_keyMonitors.value(key)) {
            if (attributes->getAttribute(pair.key())) {
                m_configuration->getAttributesManipulationInterface()->writeAttributeValue(
                    pair.key(), pair.value(), Bramlet::Notification::PostUpdate);
            }
            continue;
        }
        if (!isRestorable(pair.key())) {
            m_pending.insert(key, {pair.key(), pair.value()});
            continue;
        }
        m_keyMonitors.insert(key, createMonitor(std::make_shared<Data::SettingsKeyMonitor>(
                                      getContext(), pair.key(), pair.value())));
    }
}

void FrameworkGuiSettingsLoader::onSettingsKeyAdded(QString key)
{
    const QMutexLocker locker(&m_mutex);
    if (!m_keyMonitors.contains(key)) {
        MonitorPtr monitor;
        const auto pending = m_pending.find(key);
        if (pending != m_pending.end() && isRestorable(pending->first)) {
            monitor = std::make_shared<Data::SettingsKeyMonitor>(getContext(), pending->first,
                                                                 pending->second);
            m_pending.erase(pending);
        } else {
            monitor = std::make_shared<Data::SettingsKeyMonitor>(getContext(), key);
        }
        m_keyMonitors.insert(key, createMonitor(monitor));
    }
    m_saveTimer.start();
}

void FrameworkGuiSettingsLoader::onSettingsKeyRemoved(QString key)
{
    const QMutexLocker locker(&m_mutex);
    m_keyMonitors.remove(key);
}

QVariant FrameworkGuiSettingsLoader::getSettingsValue(const QString &key, bool *found, bool *valid)
{
    if (found)
        *found = false;
    if (valid)
        *valid = false;
    const MonitorPtr monitor = m_keyMonitors.value(key);
    if (!monitor)
        return QVariant();
    if (found)
        *found = true;
    return monitor->getValue(valid);
}

bool FrameworkGuiSettingsLoader::addSettingsPath(const QString &path)
{
    if (!m_configuration)
        return false;
    const QString registry = registryPath(Data::SettingsKeyOfPath(path));
    if (m_configuration->getAttributesQueryInterface()->getAttribute(registry))
        return false;
    return m_configuration->getAttributesManipulationInterface()->createAttribute(
        registry, path, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

void FrameworkGuiSettingsLoader::onSaveSettingsRequested()
{
    if (m_saveTimer.isActive())
        m_saveTimer.stop();
    Data::SettingsData settings;
    {
        const QMutexLocker locker(&m_mutex);
        for (const MonitorPtr &monitor : qAsConst(m_keyMonitors)) {
            if (monitor->hasValue())
                settings.setValue(monitor->getFullPath(), monitor->getValue(), true);
        }
        // Values of paths not registered in this run stay for the next one.
        for (const auto &pending : qAsConst(m_pending))
            settings.setValue(pending.first, pending.second, true);
    }
    if (settings.getValues().isEmpty() || !m_data)
        return;
    // What is written now is newer than anything still arriving from the storage.
    m_awaitingElement = false;

    const QString entryName = QString::fromLatin1(SettingsLoaderEntryName);
    auto entries = m_data->getDataEntryInterface();
    auto entry = entries->getDataEntryByName(m_name, entryName);
    if (!entry) {
        entry =
            entries->addDataEntry(m_name, m_name, entryName, Bramlet::AppData::Custom,
                                  Data::SettingsDataCategoryDetail(), Bramlet::AppData::Persistent);
    }
    if (!entry)
        return;

    const QVariant value = QVariant::fromValue(settings);
    const quint64 now = quint64(QDateTime::currentMSecsSinceEpoch());
    if (m_savedSince == 0)
        m_savedSince = now;
    const auto query = entry->getQueryInterface();
    if (query->getNumberOfDataElements(Bramlet::AppData::ActiveElements) >= 1) {
        quint64 first = 0;
        quint64 last = 0;
        query->getTimeStampRange(first, last);
        const auto elements = query->getDataElementsBySpan(
            last, last, Bramlet::AppData::ActiveElements,
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
        if (!elements.isEmpty()) {
            elements.first()->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, value, now, true, Bramlet::Notification::AnyUpdatePoint);
            return;
        }
    }
    entry->getManipulationInterface()->appendDataElement(now, Bramlet::AppData::parsed, value,
                                                         Bramlet::Notification::AnyCreatePoint);
}

void FrameworkGuiSettingsLoader::finishSettings()
{
    disconnect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
               nullptr);
    disconnect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this, nullptr);
    disconnect(m_keysWrapper.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
               nullptr);
    disconnect(m_keysWrapper.get(), &Utilities::NotificationWrapper::pathDeleted, this, nullptr);
    m_entryMonitor->uninitializeEntryMonitor();
    // A key registered just before the close may still wait for its queued report, which the
    // disconnects above drop: the save takes every key of the registry with its current value.
    if (m_configuration) {
        const QMutexLocker locker(&m_mutex);
        for (const auto &registered :
             m_configuration->getAttributesQueryInterface()->queryAttributes(
                 registryPath(QStringLiteral("*")))) {
            const QString key = registered ? registered->getName() : QString();
            if (key.isEmpty() || m_keyMonitors.contains(key))
                continue;
            m_pending.remove(key);
            m_keyMonitors.insert(key,
                                 std::make_shared<Data::SettingsKeyMonitor>(getContext(), key));
        }
    }
    onSaveSettingsRequested();
}

FrameworkGuiSettingsLoader::MonitorPtr
FrameworkGuiSettingsLoader::createMonitor(const MonitorPtr &monitor)
{
    connect(monitor.get(), &Data::SettingsKeyMonitor::settingsKeyChanged, this,
            [this] { m_saveTimer.start(); });
    return monitor;
}

bool FrameworkGuiSettingsLoader::isRestorable(const QString &path) const
{
    const QString settings = getContext(Shared::GuiContexts::Settings);
    if (path == settings || path.startsWith(settings + QLatin1Char('.')))
        return false;
    for (const QRegularExpression &pattern : m_defaultPatterns) {
        if (pattern.match(path).hasMatch())
            return true;
    }
    const auto registry = m_configuration->getAttributesQueryInterface()->getAttribute(
        registryPath(Data::SettingsKeyOfPath(path)));
    return registry && registry->getValue<QString>(QString()) == path;
}

QString FrameworkGuiSettingsLoader::registryPath(const QString &key) const
{
    return getAttributePath(Shared::GuiContexts::Settings, "keys", key);
}
