#pragma once

#include <Shared/Export.h>

#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>

namespace Utilities {

// All attribute bindings of one owner, declared from records: each record can register the
// attribute under a name, report its updates tagged with that name, and create the attribute
// with an initial value or overwrite it. The owner connects only to this object.
class QUENBY_EXPORT BindingWrapper : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<BindingWrapper>;

    struct AttributeData
    {
        QString name;
        QString attributePath;
        QVariant initialValue;
        bool notifyOnUpdate = false;
        bool bindAttribute = false;
        bool overwriteExisting = false;
    };

    explicit BindingWrapper(const QList<AttributeData> &attributes = QList<AttributeData>());
    ~BindingWrapper() override;

    // False for an empty name or path, and when the attribute could not be created or
    // overwritten.
    bool addNewBinding(const AttributeData &data);
    // An empty path stands for the name.
    bool addNewBinding(const QString &name, const QString &attributePath,
                       const QVariant &initialValue, const bool &notifyOnUpdate,
                       const bool &bindAttribute, const bool &overwriteExisting);

    template<typename T> T getValue(const QString &name, const T &defaultValue) const
    {
        const AttributeWrapper::ConstPtr wrapper = m_attributes ? m_attributes->get(name) : nullptr;
        return wrapper ? wrapper->getValue<T>() : defaultValue;
    }
    template<typename T> bool setValue(const QString &name, const T &value)
    {
        const AttributeWrapper::Ptr wrapper = m_attributes ? m_attributes->get(name) : nullptr;
        if (!wrapper)
            return false;
        wrapper->setValue<T>(value);
        return true;
    }

Q_SIGNALS:
    void updateSuccessful(const QVariant &boundValue, const QString &strFullPath,
                          const QVariant &newValue, const QVariant &oldValue);
    void updateFailed(const QVariant &boundValue, const QString &strFullPath,
                      const Bramlet::Notification::UpdatePoint &eUpdatePoint,
                      const Bramlet::Notification::UpdateResult &eUpdateResult,
                      const QVariant &newValue);

private:
    BindingAttributeWrapper::Ptr m_attributes;
    BindingNotificationWrapper::Ptr m_notifications;
};

} // namespace Utilities
