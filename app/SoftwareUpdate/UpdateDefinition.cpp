#include "UpdateDefinition.h"

#include "ProgramInformation.h"

#include <QMutex>
#include <QMutexLocker>

namespace SoftwareUpdate {

namespace {

QMutex UpdateDefinitionMutex;
QString UpdateDefinitionOverride;

} // namespace

QString UpdateDefinitionUrl()
{
    const QMutexLocker locker(&UpdateDefinitionMutex);
    if (!UpdateDefinitionOverride.isEmpty())
        return UpdateDefinitionOverride;
    return QStringLiteral("https://" OSTREL_UPDATE_HOST "/updates/%1/update.json")
        .arg(ProgramInformation::InstanceIdentification());
}

void SetUpdateDefinitionUrl(const QString &url)
{
    const QMutexLocker locker(&UpdateDefinitionMutex);
    UpdateDefinitionOverride = url;
}

} // namespace SoftwareUpdate
