/*
 * Hands the object to the configuration repository's thread at construction, so both repositories'
 * objects share that one thread.
 */
#include "AppDataRepositoryEventThreadUser.h"

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>

namespace Bramlet::AppData::utils {

AppDataRepositoryEventThreadUser::AppDataRepositoryEventThreadUser(QObject *object)
{
    AppConfig::utils::AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(object);
}

AppDataRepositoryEventThreadUser::~AppDataRepositoryEventThreadUser() = default;

} // namespace Bramlet::AppData::utils
