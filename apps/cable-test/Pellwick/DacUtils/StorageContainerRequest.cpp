#include "DacUtils/StorageContainerRequest.h"

#include <Shared/Logging/Log.h>

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace DacUtils {

namespace {

// The names of the JSON text; value 3's name ends with a comma, as stored texts have it.
const QHash<int, QString> &StorageStatusNames()
{
    static const QHash<int, QString> names{
        {StorageContainerRequest::eUnknown, QStringLiteral("eUnknown")},
        {StorageContainerRequest::eCreate, QStringLiteral("eCreate")},
        {StorageContainerRequest::eCreating, QStringLiteral("eCreating")},
        {StorageContainerRequest::eLoading, QStringLiteral("eLoading,")},
        {StorageContainerRequest::eLoaded, QStringLiteral("eLoaded")},
        {StorageContainerRequest::eDelete, QStringLiteral("eDelete")},
        {StorageContainerRequest::eDeleting, QStringLiteral("eDeleting")},
        {StorageContainerRequest::eDeleted, QStringLiteral("eDeleted")}};
    return names;
}

} // namespace

StorageContainerRequest::StorageContainerRequest() = default;

StorageContainerRequest::~StorageContainerRequest() = default;

StorageContainerRequest::StorageStatus StorageContainerRequest::getStorageStatus() const
{
    return m_storageStatus;
}

void StorageContainerRequest::setStorageStatus(const StorageStatus &status)
{
    m_storageStatus = status;
    if (status == eUnknown || status == eDeleted) {
        m_storageName.clear();
        m_storageUrl = QUrl();
    }
}

void StorageContainerRequest::setStorageName(const QString &name)
{
    m_storageName = name;
}

QString StorageContainerRequest::getStorageName() const
{
    return m_storageName;
}

QUrl StorageContainerRequest::getStorageUrl() const
{
    return m_storageUrl;
}

QString StorageContainerRequest::getStoragePath() const
{
    return m_storageUrl.path(QUrl::FullyDecoded);
}

bool StorageContainerRequest::setStorageUrl(const QUrl &url)
{
    if (!url.isValid()) {
        MODULE_LOG().warning() << "StorageContainerRequest::setStorageUrl() could not set storage "
                                  "url. At least one parameter is"
                               << " invalid (storage url=" << url.toString() << ")";
        return false;
    }
    m_storageUrl = url;
    return true;
}

bool StorageContainerRequest::setCreateRequest(const QString &path, const QString &scheme)
{
    QUrl url;
    url.setScheme(scheme);
    url.setPath(path, QUrl::DecodedMode);
    if (!setStorageUrl(url))
        return false;
    setStorageStatus(eCreate);
    return true;
}

bool StorageContainerRequest::isValid() const
{
    switch (m_storageStatus) {
    case eCreate:
    case eCreating:
        return m_storageUrl.isValid();
    case eLoading:
    case eLoaded:
        return m_storageUrl.isValid() && !m_storageName.isEmpty();
    case eDelete:
    case eDeleting:
        return true;
    case eDeleted:
        return !m_storageUrl.isValid() && m_storageName.isEmpty();
    default:
        return false;
    }
}

QString StorageContainerRequest::toString() const
{
    const QJsonObject object{
        {QStringLiteral("storageName"), m_storageName},
        {QStringLiteral("storageStatus"),
         StorageStatusNames().value(m_storageStatus, QStringLiteral("unknown type"))},
        {QStringLiteral("storageUrl"), m_storageUrl.toString()}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace DacUtils
