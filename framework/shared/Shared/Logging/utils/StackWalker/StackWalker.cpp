/*
 * Captures the calling thread's stack with the execinfo functions and makes the C++ names in it
 * readable.
 */
#include "StackWalker.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <vector>

namespace Shared::Logging::utils::StackWalker {

namespace {

// "module(mangled+0x1f) [0x...]" -> "module(demangled+0x1f) [0x...]"
QString StackWalkerDemangleLine(const char *symbol)
{
    QString line = QString::fromLocal8Bit(symbol).trimmed();
    const int open = line.indexOf(QLatin1Char('('));
    const int plus = line.indexOf(QLatin1Char('+'), open);
    // Also covers a missing plus (-1) and an empty name, as in "app(+0x1f)", where open is 3 and
    // plus is 4.
    if (open < 0 || plus <= open + 1)
        return line;
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    // In "app(_Z3foov+0x1f)" the 7 characters from position 4 become "foo()"; a name that cannot
    // be demangled stays as it is.
    if (status == 0 && demangled)
        line.replace(open + 1, plus - open - 1, QString::fromLatin1(demangled));
    std::free(demangled);
    return line;
}

} // namespace

QStringList StackWalker::getStackOutput() const
{
    std::vector<void *> frames(FrameLimit);
    const int count = backtrace(frames.data(), FrameLimit);
    char **symbols = backtrace_symbols(frames.data(), count);
    QStringList lines;
    if (!symbols)
        return lines;
    for (int i = 0; i < count; ++i)
        lines << StackWalkerDemangleLine(symbols[i]);
    // The strings lie in the same block as the array, so this one call frees them all.
    std::free(symbols);
    return lines;
}

} // namespace Shared::Logging::utils::StackWalker
