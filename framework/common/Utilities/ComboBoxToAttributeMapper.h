#pragma once

#include <Shared/Export.h>

#include <QObject>

#include <memory>

class QComboBox;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Utilities {

// Fills a combo box with the entries of a list-valued attribute and refills it on every
// successful update; the selection is never written back. The combo box must outlive the
// mapper.
class QUENBY_EXPORT ComboBoxToAttributeMapper : public QObject
{
    Q_OBJECT

public:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    // An empty attribute name stands for the combo box's object name.
    ComboBoxToAttributeMapper(QObject *parent, const RepositoryPtr &repository,
                              QComboBox *&comboBox, const QString &parentPath,
                              const QString &attributeName);
    ~ComboBoxToAttributeMapper() override;

Q_SIGNALS:
    void refreshComboBoxElements(const QString &strElements);

private Q_SLOTS:
    void onRefreshComboBoxElements(const QString &strElements);

private:
    RepositoryPtr m_repository;
    QComboBox *m_comboBox;
    QString m_attributePath;
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface> m_updateHandle;
};

} // namespace Utilities
