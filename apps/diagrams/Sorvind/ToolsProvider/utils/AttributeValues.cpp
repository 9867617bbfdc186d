/*
 * Wraps single attribute operations on the configuration repository, which is fetched anew for
 * each call and may be absent. Reads share one helper that turns every failure into the fallback;
 * writes, creations and deletions then simply do nothing. The band helper builds on these to
 * prepare a ruler's default and position attributes.
 */
#include "ToolsProvider/utils/AttributeValues.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace ToolsProvider::utils {
namespace {

QVariant ReadToolAttribute(const QString &path, int type, const QVariant &fallback)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // The query fills this variable in place; on failure the fallback itself is returned, whatever
    // was left in it.
    QVariant value = fallback;
    if (!appConfig || path.isEmpty() ||
        !appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, type))
        return fallback;
    return value;
}

} // namespace

double ReadDoubleAttribute(const QString &path, double fallback)
{
    return ReadToolAttribute(path, QMetaType::Double, fallback).toDouble();
}

bool ReadBoolAttribute(const QString &path, bool fallback)
{
    return ReadToolAttribute(path, QMetaType::Bool, fallback).toBool();
}

void WriteAttribute(const QString &path, const QVariant &value)
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

void CreateMissingAttribute(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // The existence test is what preserves a stored value when tools are set up again.
    if (!appConfig || appConfig->getAttributesQueryInterface()->getAttribute(path))
        return;
    appConfig->getAttributesManipulationInterface()->createAttribute(
        path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

void DeleteAttribute(const QString &path)
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::AnyDeletePoint);
}

QString JoinAttributePath(const QStringList &elements)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // Without a repository the path is empty, which the read helper answers with its fallback.
    return appConfig ? appConfig->getPathFromPathElements(elements) : QString();
}

QString PrepareBandRulerAttributes(const QString &base, const QString &defaultKey,
                                   const QString &id, const QString &positionKey,
                                   double defaultValue)
{
    // The default is written each time, while the position is only created when missing: with
    // default 2 and a stored position of 3.5, the position stays 3.5.
    WriteAttribute(JoinAttributePath({base, defaultKey}), defaultValue);
    const QString path = JoinAttributePath(id.isEmpty() ? QStringList{base, positionKey}
                                                        : QStringList{base, id, positionKey});
    CreateMissingAttribute(path, defaultValue);
    return path;
}

double BandDefaultPosition(const QVariant &option)
{
    // The flag separates a real number from a failed conversion; an invalid variant or text such
    // as "abc" gives 0.
    bool ok = false;
    const double value = option.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace ToolsProvider::utils
