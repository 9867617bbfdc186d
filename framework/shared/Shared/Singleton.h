#pragma once

namespace Shared {

// One process-wide instance of T per library that instantiates it, made on first use
// (thread-safe). T keeps its constructor protected so that this is the only way to it.
template<typename T>
class Singleton
{
public:
    static T *getInstance()
    {
        struct Instance : T
        {};
        static Instance instance;
        return &instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
};

} // namespace Shared
