#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace Testing {

// A container meta type as a test names it: its type name, the kind of iteration converter Qt
// registers with it, and how to make a value of one element.
struct ContainerType
{
    enum Kind { Sequential, Associative, Pair };
    const char *name;
    Kind kind;
    std::function<QVariant()> make;
};

template<typename T> ContainerType SequentialContainer(const char *name)
{
    return {name, ContainerType::Sequential, [] {
                T container;
                container << typename T::value_type();
                return QVariant::fromValue(container);
            }};
}

template<typename T> ContainerType AssociativeContainer(const char *name)
{
    return {name, ContainerType::Associative, [] {
                T container;
                container.insert(typename T::key_type(), typename T::mapped_type());
                return QVariant::fromValue(container);
            }};
}

template<typename T> ContainerType PairType(const char *name)
{
    return {name, ContainerType::Pair, [] { return QVariant::fromValue(T()); }};
}

// The types that are not yet registered, or registered without their iteration converter.
// Looks types up by name only, so it registers nothing.
QStringList ContainerTypesWithoutIterationConverter(const QVector<ContainerType> &types);

// The named types that are not yet registered, or have no converter to the target type; looks
// types up by name only.
QStringList TypesWithoutConverterTo(const QStringList &names, int target);

// Starts the threads together; each makes and iterates a value of every type, in the order
// given. Returns Qt's warnings of the time.
QStringList WarningsOfFirstContainerValuesOnThreads(const QVector<ContainerType> &types,
                                                    int threads);

} // namespace Testing
