#pragma once

#include <Shared/Export.h>

#include <Utilities/NotificationWrapper.h>

#include <QMutex>

class QCheckBox;

namespace Utilities {

// Keeps a check box and a boolean attribute in step in both directions. While the attribute
// is missing the box writes nothing and, unless it is always enabled, stays disabled until the
// attribute is created. The check box must outlive the mapper.
class QUENBY_EXPORT CheckBoxToAttributeMapper : public QObject
{
    Q_OBJECT

public:
    enum InitializeDirection { AttributeToWidget = 0, WidgetToAttribute = 1 };

    // An empty attribute name stands for the check box's object name.
    CheckBoxToAttributeMapper(QObject *parent, const NotificationWrapper::RepositoryPtr &repository,
                              QCheckBox *&checkBox, const QString &parentPath,
                              const QString &attributeName, const bool &alwaysEnabled,
                              const InitializeDirection &initializeDirection);
    ~CheckBoxToAttributeMapper() override;

Q_SIGNALS:
    void changeCheckBoxEnableState(const bool &bEnabled);
    // Writes the check state to the attribute as a user change would.
    void changeCheckBoxState(const int &iState);

private Q_SLOTS:
    void onCheckBoxChanged(int state);

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    void onAttributeCreated(const QString &path, const Bramlet::Notification::CreatePoint &point,
                            const bool &created);
    bool attributeExists() const;
    HandlePtr takeCreationHandle();

    NotificationWrapper::RepositoryPtr m_repository;
    QCheckBox *m_checkBox;
    QString m_attributePath;
    // Set while the mapper waits for the attribute; taken on the pool thread that reports it.
    QMutex m_creationMutex;
    HandlePtr m_creationHandle;
    bool m_alwaysEnabled;
    NotificationWrapper::Ptr m_watcher;
};

} // namespace Utilities
