#pragma once

class QObject;

namespace Bramlet::AppConfig::utils {

// Base of the repository's node classes: moves the object into the repository thread, which
// then serves its queued events and signals.
class AppConfigRepositoryEventThreadUser
{
public:
    explicit AppConfigRepositoryEventThreadUser(QObject *object);
    virtual ~AppConfigRepositoryEventThreadUser();

    static void MoveToRepositoryThread(QObject *object);
};

} // namespace Bramlet::AppConfig::utils
