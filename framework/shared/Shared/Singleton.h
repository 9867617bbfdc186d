#pragma once

#include <type_traits>
#include <utility>

namespace Shared {

// Whether T ends its work before it is destroyed: T::stopBeforeDestruction(), public.
template<typename T, typename = void> struct SingletonStopsBeforeDestruction : std::false_type
{};
template<typename T>
struct SingletonStopsBeforeDestruction<
    T, std::void_t<decltype(std::declval<T &>().stopBeforeDestruction())>> : std::true_type
{};

// One process-wide instance of T per library that instantiates it, made on first use
// (thread-safe). T keeps its constructor protected so that this is the only way to it. A T whose
// threads use it ends them in stopBeforeDestruction(), which runs before any of T's destructors:
// a thread must not call the object while its destruction has begun.
template<typename T> class Singleton
{
public:
    static T *getInstance()
    {
        struct Instance : T
        {
            ~Instance()
            {
                if constexpr (SingletonStopsBeforeDestruction<T>::value)
                    this->stopBeforeDestruction();
            }
        };
        static Instance instance;
        return &instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
};

} // namespace Shared
