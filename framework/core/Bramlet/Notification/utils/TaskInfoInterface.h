#pragma once

#include <Bramlet/Export.h>

#include <QString>

namespace Bramlet::Notification::utils {

// Describes a task or handler call for diagnostics.
class BRAMLET_INTERFACE TaskInfoInterface
{
public:
    virtual QString getTaskInformation() const = 0;
    virtual ~TaskInfoInterface() = default;
};

} // namespace Bramlet::Notification::utils
