/*
 * Lets callers obtain a stack trace as text lines without depending on how it is captured.
 */
#pragma once

#include <Shared/Export.h>

#include <QStringList>

namespace Shared::Logging::utils::StackWalker {

class QUENBY_EXPORT StackWalkerInterface
{
public:
    virtual ~StackWalkerInterface() = default;
    virtual QStringList getStackOutput() const = 0;
};

} // namespace Shared::Logging::utils::StackWalker
