#pragma once

// Configuration reads, watchers, bounded queues and processor maps that the evaluation classes
// share. Inside the library only.
#include <Utilities/AttributeLists.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QThread>

#include <memory>

namespace CommonDRELM::Evaluation {

using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// An automatic, inactive watcher of the path. The object dies in its own thread: released
// from another thread it is deleted by that thread's event loop. Handlers given to it must not
// capture objects that may die before it (capture shared state instead).
inline std::shared_ptr<Utilities::NotificationWrapper> CreateEvaluationWatcher(const QString &path)
{
    return std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(path, true, false),
        [](Utilities::NotificationWrapper *watcher) {
            if (QThread::currentThread() == watcher->thread())
                delete watcher;
            else
                watcher->deleteLater();
        });
}

// The attribute's value converted to T; the default when it is missing or does not convert.
template<typename T>
T ReadEvaluationAttribute(const AppConfigPtr &appConfig, const QString &path, const T &defaultValue)
{
    if (!appConfig)
        return defaultValue;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
    return attribute ? attribute->getValue<T>(defaultValue) : defaultValue;
}

// Writes the value and notifies every update point; the result is not looked at.
inline void WriteEvaluationAttribute(const AppConfigPtr &appConfig, const QString &path,
                                     const QVariant &value)
{
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

// Creates a read-write attribute; the result is not looked at.
inline void CreateEvaluationAttribute(const AppConfigPtr &appConfig, const QString &path,
                                      const QVariant &value,
                                      const Bramlet::Notification::CreatePoint &point)
{
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->createAttribute(path, value, point, 3);
}

// Takes a waiting value of the cell over into target; false when none waited.
template<typename Cell, typename T> bool TakeOver(Cell &cell, T &target)
{
    if (!cell.exchange())
        return false;
    target = cell.value();
    cell.release();
    return true;
}

// Keeps the processor map in step with the identifiers of the list text (split at the
// configuration's list separator, empty parts kept): creates the missing ones, of which an
// identifier without processor stays out, and drops the others. The processors, in map order.
template<typename Processor, typename Create>
QList<std::shared_ptr<Processor>>
RefreshProcessorMap(QHash<QString, std::shared_ptr<Processor>> &processors,
                    const QString &usedEvaluators, const Create &create)
{
    const QStringList parts =
        usedEvaluators.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                             Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QSet<QString> wanted(parts.cbegin(), parts.cend());
    const QList<QString> keys = processors.keys();
    const QSet<QString> current(keys.cbegin(), keys.cend());
    for (const QString &identifier : wanted - current) {
        if (const auto processor = create(identifier))
            processors.insert(identifier, processor);
    }
    for (const QString &identifier : current - wanted)
        processors.remove(identifier);
    return processors.values();
}

} // namespace CommonDRELM::Evaluation
