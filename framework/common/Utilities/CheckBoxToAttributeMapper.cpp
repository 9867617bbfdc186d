#include "CheckBoxToAttributeMapper.h"

#include "Utilities/ScopedSignalBlocker.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QCheckBox>
#include <QPointer>

namespace Utilities {

CheckBoxToAttributeMapper::CheckBoxToAttributeMapper(
    QObject *parent, const NotificationWrapper::RepositoryPtr &repository, QCheckBox *&checkBox,
    const QString &parentPath, const QString &attributeName, const bool &alwaysEnabled,
    const InitializeDirection &initializeDirection)
    : QObject(parent)
    , m_repository(repository)
    , m_checkBox(checkBox)
    , m_alwaysEnabled(alwaysEnabled)
{
    if (!m_repository || !m_checkBox)
        return;
    if (m_checkBox->isTristate()) {
        MODULE_LOG().warning()
            << "CheckBoxToAttributeMapper() the provided check box is a tristate checkbox, "
               "tristate is mapped"
            << " to the checked state if the attribute is accessed through a boolean value!";
    }
    m_attributePath = m_repository->getPathFromPathElements(
        {parentPath, attributeName.isEmpty() ? m_checkBox->objectName() : attributeName});

    m_watcher = std::make_shared<NotificationWrapper>(m_attributePath, true, true);
    const QPointer<QCheckBox> box = m_checkBox;
    m_watcher->connectUpdateHandler<bool>([box](const bool &checked) {
        if (!box)
            return;
        const ScopedSignalBlocker blocker(box.data());
        box->setChecked(checked);
    });

    // Connected first: a creation may be reported as soon as the examiner is registered.
    connect(m_checkBox, &QCheckBox::stateChanged, this,
            &CheckBoxToAttributeMapper::onCheckBoxChanged);
    connect(this, &CheckBoxToAttributeMapper::changeCheckBoxEnableState, m_checkBox,
            &QCheckBox::setEnabled);
    connect(this, &CheckBoxToAttributeMapper::changeCheckBoxState, this,
            &CheckBoxToAttributeMapper::onCheckBoxChanged);

    bool waitsForAttribute = false;
    const auto query = m_repository->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(m_attributePath) : nullptr;
    if (initializeDirection == WidgetToAttribute) {
        if (const auto manipulation = m_repository->getAttributesManipulationInterface())
            manipulation->writeAttributeValue(m_attributePath, QVariant(m_checkBox->isChecked()),
                                              Bramlet::Notification::PreCheck);
    } else if (attribute) {
        const bool checked = attribute->getValue<bool>(m_checkBox->isChecked());
        const ScopedSignalBlocker blocker(m_checkBox);
        m_checkBox->setChecked(checked);
    } else if (const auto notifications = m_repository->getNotificationInterface()) {
        {
            // Held while registering, so that an early report finds the handle to drop.
            QMutexLocker locker(&m_creationMutex);
            m_creationHandle = notifications->registerCreateExaminer(
                m_attributePath,
                [this](const QString &path, const Bramlet::Notification::CreatePoint &point,
                       const bool &created) { onAttributeCreated(path, point, created); },
                Bramlet::Notification::PostCreate);
        }
        // Created before the registration, it is not reported here; its value comes through
        // the watcher.
        waitsForAttribute = !attributeExists();
        if (!waitsForAttribute) {
            if (const HandlePtr handle = takeCreationHandle())
                handle->invalidate();
        }
    }

    if (waitsForAttribute && !m_alwaysEnabled)
        Q_EMIT changeCheckBoxEnableState(false);
}

CheckBoxToAttributeMapper::~CheckBoxToAttributeMapper()
{
    // Outside the mutex: invalidating waits for a running creation report, which takes it.
    if (const HandlePtr handle = takeCreationHandle())
        handle->invalidate();
    m_watcher.reset();
}

void CheckBoxToAttributeMapper::onCheckBoxChanged(int state)
{
    if (!attributeExists())
        return;
    if (const auto manipulation = m_repository->getAttributesManipulationInterface())
        manipulation->writeAttributeValue(m_attributePath, QVariant(state != Qt::Unchecked),
                                          Bramlet::Notification::PreCheck);
}

void CheckBoxToAttributeMapper::onAttributeCreated(const QString &path,
                                                   const Bramlet::Notification::CreatePoint &,
                                                   const bool &created)
{
    if (path == m_attributePath) {
        if (const HandlePtr handle = takeCreationHandle())
            handle->invalidate();
    }
    if (!m_alwaysEnabled)
        Q_EMIT changeCheckBoxEnableState(created);
}

bool CheckBoxToAttributeMapper::attributeExists() const
{
    const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    return query && query->getAttribute(m_attributePath);
}

CheckBoxToAttributeMapper::HandlePtr CheckBoxToAttributeMapper::takeCreationHandle()
{
    QMutexLocker locker(&m_creationMutex);
    HandlePtr handle;
    handle.swap(m_creationHandle);
    return handle;
}

} // namespace Utilities
