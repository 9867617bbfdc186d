#include "ComboBoxToAttributeMapper.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QComboBox>

namespace Utilities {

ComboBoxToAttributeMapper::ComboBoxToAttributeMapper(QObject *parent,
                                                     const RepositoryPtr &repository,
                                                     QComboBox *&comboBox,
                                                     const QString &parentPath,
                                                     const QString &attributeName)
    : QObject(parent), m_repository(repository), m_comboBox(comboBox)
{
    // Reports arrive on pool threads; the queued connection brings them to the combo box.
    connect(this, &ComboBoxToAttributeMapper::refreshComboBoxElements, this,
            &ComboBoxToAttributeMapper::onRefreshComboBoxElements);
    if (!m_repository || !m_comboBox)
        return;
    m_attributePath = m_repository->getPathFromPathElements(
        {parentPath, attributeName.isEmpty() ? m_comboBox->objectName() : attributeName});

    if (const auto notifications = m_repository->getNotificationInterface()) {
        const QString path = m_attributePath;
        m_updateHandle = notifications->registerUpdateExaminer(
            m_attributePath,
            [this, path](const QString &fullPath, const Bramlet::Notification::UpdatePoint &,
                         const Bramlet::Notification::UpdateResult &result, const QVariant &,
                         const QVariant &newValue) {
                if (fullPath == path && result == Bramlet::Notification::UpdateSucceeded)
                    Q_EMIT refreshComboBoxElements(newValue.toString());
            },
            Bramlet::Notification::PostUpdate);
    }
    const auto query = m_repository->getAttributesQueryInterface();
    QVariant value;
    if (query && query->readAttributeValue(m_attributePath, value, QMetaType::QString))
        Q_EMIT refreshComboBoxElements(value.toString());
}

ComboBoxToAttributeMapper::~ComboBoxToAttributeMapper()
{
    if (m_updateHandle)
        m_updateHandle->invalidate();
}

void ComboBoxToAttributeMapper::onRefreshComboBoxElements(const QString &strElements)
{
    if (!m_comboBox) {
        MODULE_LOG().warning() << "ComboBoxToAttributeMapper::onRefreshComboBoxElements() called "
                                  "without a valid combo box!";
        return;
    }
    // The const lookup also finds the core's internal settings below their read-only link.
    const std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesQueryInterface> query =
        m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    const auto attribute = query ? query->getAttribute(m_repository->getPathFromPathElements(
                                       {QStringLiteral("internal"), QStringLiteral("repository"),
                                        QStringLiteral("list_separators")}))
                                 : nullptr;
    bool read = false;
    const QString separator =
        attribute ? attribute->getValue<QString>(QStringLiteral(";"), &read) : QString();
    if (!read) {
        MODULE_LOG().warning() << "ComboBoxToAttributeMapper::onRefreshComboBoxElements() could "
                                  "not retrieve the list separator from the repository";
        return;
    }
    const QStringList elements =
        strElements.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    const QString current = m_comboBox->currentText();
    m_comboBox->clear();
    m_comboBox->insertItems(m_comboBox->count(), elements);
    m_comboBox->setCurrentText(current);
}

} // namespace Utilities
