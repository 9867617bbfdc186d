#include "ButtonCheckedFlagToAttributeValueMapper.h"

#include "Utilities/ScopedSignalBlocker.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>

namespace Utilities {

ButtonCheckedFlagToAttributeValueMapper::ButtonCheckedFlagToAttributeValueMapper(
    QObject *parent, const NotificationWrapper::RepositoryPtr &repository,
    const QString &attributePath, QAbstractButton *button)
    : QObject(parent)
    , m_repository(repository)
    , m_attributePath(attributePath)
    , m_button(button)
    , m_watcher(std::make_shared<NotificationWrapper>(repository, attributePath, true, false))
{
    const QPointer<QAbstractButton> target = m_button;
    m_watcher->connectUpdateHandler<bool>([target](const bool &checked) {
        if (!target)
            return;
        const ScopedSignalBlocker blocker(target.data());
        target->setChecked(checked);
    });
    m_watcher->setActive(true);
    if (m_button)
        connect(m_button, &QAbstractButton::clicked, this,
                &ButtonCheckedFlagToAttributeValueMapper::onClicked);
}

ButtonCheckedFlagToAttributeValueMapper::~ButtonCheckedFlagToAttributeValueMapper()
{
    m_watcher.reset();
}

bool ButtonCheckedFlagToAttributeValueMapper::isValid() const
{
    return m_repository && !m_attributePath.isEmpty();
}

QString ButtonCheckedFlagToAttributeValueMapper::getAttributePath() const
{
    return isValid() ? m_attributePath : QString();
}

void ButtonCheckedFlagToAttributeValueMapper::onClicked(bool checked)
{
    if (!isValid())
        return;
    if (const auto manipulation = m_repository->getAttributesManipulationInterface())
        manipulation->writeAttributeValue(m_attributePath, QVariant(checked),
                                          Bramlet::Notification::AnyUpdatePoint);
}

} // namespace Utilities
