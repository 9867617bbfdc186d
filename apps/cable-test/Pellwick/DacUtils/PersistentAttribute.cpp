#include "PersistentAttribute.h"

#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCryptographicHash>

namespace DacUtils {

QString PersistentAttributeKey(const QString &path)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha512).toHex());
}

bool CreatePersistentAttribute(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::GuiContexts::Type &type, const bool &create,
                               const QVariant &defaultValue, const QStringList &elements)
{
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return false;
    const QString path = visitor.getAttributePath(type, elements);
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    if (create && !appConfig->getAttributesQueryInterface()->getAttribute(path))
        manipulation->createAttribute(path, defaultValue, Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
    return manipulation->createAttribute(
        visitor.getAttributePath(Shared::GuiContexts::Settings,
                                 {QStringLiteral("keys"), PersistentAttributeKey(path)}),
        path, Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
}

} // namespace DacUtils
