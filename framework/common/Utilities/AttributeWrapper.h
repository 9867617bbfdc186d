#pragma once

#include <Shared/Export.h>

#include <Bramlet/Notification/NotificationPoints.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <type_traits>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities {

// One attribute of the configuration repository: which repository, which path and with which
// update point every write is made. It only reads and writes on request; it observes nothing.
class QUENBY_EXPORT AttributeWrapper : public QObject
{
public:
    using Ptr = std::shared_ptr<AttributeWrapper>;
    using ConstPtr = std::shared_ptr<const AttributeWrapper>;
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    AttributeWrapper(const RepositoryPtr &repository, const QString &attributePath,
                     const Bramlet::Notification::UpdatePoint &synchronizationPoint);
    // Without repository the path is "".
    AttributeWrapper(const RepositoryPtr &repository, const QStringList &pathElements,
                     const Bramlet::Notification::UpdatePoint &synchronizationPoint);
    // On the application's configuration repository as it is now (null before the core loads).
    AttributeWrapper(const QString &attributePath,
                     const Bramlet::Notification::UpdatePoint &synchronizationPoint);
    AttributeWrapper(const QStringList &pathElements,
                     const Bramlet::Notification::UpdatePoint &synchronizationPoint);
    ~AttributeWrapper() override;

    // Copies repository, update point and path.
    AttributeWrapper &operator=(const AttributeWrapper &other);

    QString getAttributePath() const;
    void setAttributePath(const QString &attributePath);
    // Without repository the old path stays.
    void setAttributePath(const QStringList &pathElements);
    Bramlet::Notification::UpdatePoint getSynchronizationPoint() const;
    void setSynchronizationPoint(const Bramlet::Notification::UpdatePoint &synchronizationPoint);

    // A readable attribute exists at the path.
    bool isValid() const;

    // The value converted to T; T() when it cannot be read.
    template<typename T> T getValue() const
    {
        QVariant value;
        if constexpr (std::is_same_v<T, QVariant>) {
            return readValue(value, 0) ? value : QVariant();
        } else {
            if (!readValue(value, qMetaTypeId<T>()))
                return T();
            return value.value<T>();
        }
    }
    // Writes with the wrapper's update point; does nothing without repository.
    template<typename T> void setValue(const T &value) { writeValue(QVariant::fromValue(value)); }

private:
    bool readValue(QVariant &value, const int &type) const;
    void writeValue(const QVariant &value);

    RepositoryPtr m_repository;
    Bramlet::Notification::UpdatePoint m_synchronizationPoint;
    QString m_attributePath;
};

} // namespace Utilities
