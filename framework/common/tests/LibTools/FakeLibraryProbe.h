#pragma once

#include "Testing/Helpers.h"

#include <QLibrary>
#include <QStringList>

namespace LibToolsTests {

// Holds a fake framework library of the tests mapped (through its unversioned file name, so
// that it never shares Qt's record of the file with a loader under test), resets it and reads
// what it was asked. Counts survive the loader's unloading while the probe lives.
class FakeLibraryProbe
{
public:
    explicit FakeLibraryProbe(const QString &folder, const QString &libraryName)
        : m_library(
              Testing::BuildPath(QStringLiteral("lib/test/%1/lib%2.so").arg(folder, libraryName)))
    {
        m_library.load();
        set("reset", 0);
    }
    ~FakeLibraryProbe() { m_library.unload(); }

    bool isValid() const { return m_library.isLoaded(); }
    // The folder and name under which a loader finds the library by path.
    static QString LibraryBase(const QString &folder, const QString &libraryName)
    {
        return Testing::BuildPath(QStringLiteral("lib/test/%1/%2").arg(folder, libraryName));
    }

    int callCount(const char *exportName)
    {
        using Function = int (*)(const char *);
        const auto function = reinterpret_cast<Function>(m_library.resolve("fixtureCallCount"));
        return function ? function(exportName) : -1;
    }
    QStringList searchPaths()
    {
        using Function = QStringList (*)();
        const auto function = reinterpret_cast<Function>(m_library.resolve("fixtureSearchPaths"));
        return function ? function() : QStringList{QStringLiteral("<no fixture>")};
    }
    void set(const char *name, int value)
    {
        using Function = void (*)(const char *, int);
        if (const auto function = reinterpret_cast<Function>(m_library.resolve("fixtureSet")))
            function(name, value);
    }
    void onSearchPath(void (*function)())
    {
        using Function = void (*)(void (*)());
        if (const auto set = reinterpret_cast<Function>(m_library.resolve("fixtureOnSearchPath")))
            set(function);
    }
    const void *object(const char *name)
    {
        using Function = const void *(*)(const char *);
        const auto function = reinterpret_cast<Function>(m_library.resolve("fixtureObject"));
        return function ? function(name) : nullptr;
    }

private:
    QLibrary m_library;
};

} // namespace LibToolsTests
