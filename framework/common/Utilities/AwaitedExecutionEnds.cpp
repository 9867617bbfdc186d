#include "AwaitedExecutionEnds.h"

#include <vector>

namespace Utilities {
namespace {

struct AwaitedEnds
{
    int pending = 0;
    std::vector<std::function<void()>> whenDone;
};

AwaitedEnds &AwaitedEndsOfProcess()
{
    // Never destroyed: an end begun at the process's exit still finds it.
    static auto *ends = new AwaitedEnds();
    return *ends;
}

} // namespace

void BeginAwaitedExecutionEnd()
{
    ++AwaitedEndsOfProcess().pending;
}

void FinishAwaitedExecutionEnd()
{
    AwaitedEnds &ends = AwaitedEndsOfProcess();
    if (ends.pending == 0 || --ends.pending > 0)
        return;
    // Taken out first: a call may await new ends.
    std::vector<std::function<void()>> done;
    done.swap(ends.whenDone);
    for (const auto &call : done)
        call();
}

void WhenAwaitedExecutionEndsDone(const std::function<void()> &done)
{
    AwaitedEnds &ends = AwaitedEndsOfProcess();
    if (ends.pending == 0)
        done();
    else
        ends.whenDone.push_back(done);
}

} // namespace Utilities
