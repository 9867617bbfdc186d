#pragma once

class QObject;

namespace Bramlet::AppData::utils {

// Base of entries, elements and element references: moves the object into the repository
// thread, which then serves its queued events and signals.
class AppDataRepositoryEventThreadUser
{
public:
    explicit AppDataRepositoryEventThreadUser(QObject *object);
    virtual ~AppDataRepositoryEventThreadUser();
};

} // namespace Bramlet::AppData::utils
