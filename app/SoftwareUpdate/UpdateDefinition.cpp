#include "UpdateDefinition.h"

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
    return QStringLiteral("https://" OSTREL_UPDATE_HOST
                          "/updates/{6D9CDD31-A9A3-412C-811F-DA05EEA1E07F}/update.json");
}

void SetUpdateDefinitionUrl(const QString &url)
{
    const QMutexLocker locker(&UpdateDefinitionMutex);
    UpdateDefinitionOverride = url;
}

} // namespace SoftwareUpdate
