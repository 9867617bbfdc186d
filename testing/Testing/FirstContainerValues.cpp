/*
 * Checks that container types can be read through QVariant: by asking Qt which types lack a
 * registered converter, and by making and reading values on several threads at once. The threaded
 * check installs a message handler that gathers warnings in a shared list and also counts the
 * elements read; a wrong count is added to the same list, so an empty result means that neither
 * was noted.
 */
#include "Testing/FirstContainerValues.h"

#include <QAssociativeIterable>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMetaType>
#include <QMutex>
#include <QPair>
#include <QSequentialIterable>

#include <atomic>
#include <thread>
#include <vector>

namespace Testing {
namespace {

// Guards the list below, as the handler runs on whichever thread raises a message.
QMutex FirstValuesMutex;
QStringList FirstValuesWarnings;

void FirstValuesMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QMutexLocker locker(&FirstValuesMutex);
    FirstValuesWarnings << text;
}

// The Qt type a container needs a converter to before a QVariant holding it can be iterated, or
// read as a pair.
int IterationTargetType(ContainerType::Kind kind)
{
    switch (kind) {
    case ContainerType::Sequential:
        return qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>();
    case ContainerType::Associative:
        return qMetaTypeId<QtMetaTypePrivate::QAssociativeIterableImpl>();
    case ContainerType::Pair:
        break;
    }
    return qMetaTypeId<QtMetaTypePrivate::QPairVariantInterfaceImpl>();
}

// Reads every element through the iteration interface; the count keeps the reads.
int IterateContainerValue(const QVariant &value, ContainerType::Kind kind)
{
    int elements = 0;
    switch (kind) {
    case ContainerType::Sequential:
        for (const QVariant &element : value.value<QSequentialIterable>())
            elements += element.isValid() ? 1 : 0;
        break;
    case ContainerType::Associative: {
        const auto iterable = value.value<QAssociativeIterable>();
        // Explicit iterators, because a range-based loop would give the values without their keys.
        for (auto it = iterable.begin(); it != iterable.end(); ++it)
            elements += it.key().isValid() && it.value().isValid() ? 1 : 0;
        break;
    }
    case ContainerType::Pair: {
        // A pair's first may be an empty QVariant of its own.
        using Halves = QPair<QVariant, QVariant>;
        elements += value.canConvert<Halves>() && value.value<Halves>().second.isValid() ? 1 : 0;
        break;
    }
    }
    return elements;
}

} // namespace

QStringList ContainerTypesWithoutIterationConverter(const QVector<ContainerType> &types)
{
    QStringList missing;
    for (const ContainerType &type : types) {
        // Normalised first, as Qt registers types under normalised names. A name it does not know
        // is reported like a missing converter.
        const int id = QMetaType::type(QMetaObject::normalizedType(type.name));
        if (id == QMetaType::UnknownType ||
            !QMetaType::hasRegisteredConverterFunction(id, IterationTargetType(type.kind)))
            missing << QString::fromLatin1(type.name);
    }
    return missing;
}

QStringList TypesWithoutConverterTo(const QStringList &names, int target)
{
    QStringList missing;
    for (const QString &name : names) {
        const int id = QMetaType::type(QMetaObject::normalizedType(name.toLatin1()));
        if (id == QMetaType::UnknownType || !QMetaType::hasRegisteredConverterFunction(id, target))
            missing << name;
    }
    return missing;
}

QStringList WarningsOfFirstContainerValuesOnThreads(const QVector<ContainerType> &types,
                                                    int threads)
{
    // The target types are Qt's own; made here, they are not part of the race.
    for (const ContainerType &type : types)
        IterationTargetType(type.kind);
    {
        QMutexLocker locker(&FirstValuesMutex);
        FirstValuesWarnings.clear();
    }
    // The handler is process-wide, so it is put back only after the workers are joined; until then
    // it gathers other threads' messages too.
    const QtMessageHandler previous = qInstallMessageHandler(FirstValuesMessageHandler);
    std::atomic<int> waiting{threads};
    std::atomic<int> elements{0};
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&] {
            // Each thread waits, within a bound, until all are there.
            --waiting;
            const QDeadlineTimer bound(10000);
            // Each arrival takes one off the count, so at 0 the threads go on together and their
            // first conversions can overlap.
            while (waiting.load() > 0 && !bound.hasExpired())
                std::this_thread::yield();
            for (const ContainerType &type : types)
                elements += IterateContainerValue(type.make(), type.kind);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    qInstallMessageHandler(previous);
    QMutexLocker locker(&FirstValuesMutex);
    // Each type's value must yield exactly one readable element: 4 threads and 5 types make 20.
    // This also catches a conversion that fails without a warning.
    if (elements.load() != threads * types.size())
        FirstValuesWarnings << QStringLiteral("%1 of %2 elements were read")
                                   .arg(elements.load())
                                   .arg(threads * types.size());
    return FirstValuesWarnings;
}

} // namespace Testing
