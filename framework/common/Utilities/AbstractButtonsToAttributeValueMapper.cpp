#include "AbstractButtonsToAttributeValueMapper.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>

namespace Utilities {

AbstractButtonsToAttributeValueMapper::AbstractButtonsToAttributeValueMapper(
    QObject *parent, const RepositoryPtr &repository, const QString &attributePath)
    : QObject(parent), m_repository(repository), m_attributePath(attributePath)
{}

AbstractButtonsToAttributeValueMapper::~AbstractButtonsToAttributeValueMapper() = default;

bool AbstractButtonsToAttributeValueMapper::addButtonToValueMapping(QAbstractButton *button,
                                                                    const QVariant &value)
{
    if (!button || !isValid())
        return false;
    return bool(connect(button, &QAbstractButton::clicked, this,
                        [this, value] { onHandleButtonClicked(value); }));
}

bool AbstractButtonsToAttributeValueMapper::removeButtonFromMapping(QAbstractButton *button)
{
    if (!button)
        return false;
    return disconnect(button, nullptr, this, nullptr);
}

bool AbstractButtonsToAttributeValueMapper::isValid() const
{
    return m_repository && !m_attributePath.isEmpty();
}

QString AbstractButtonsToAttributeValueMapper::getAttributePath() const
{
    return isValid() ? m_attributePath : QString();
}

void AbstractButtonsToAttributeValueMapper::onHandleButtonClicked(const QVariant &value)
{
    if (!isValid())
        return;
    // Waits for the stored value: a write that returned at once could be overtaken by the next
    // click's, and a read right after the click would find the old value.
    if (const auto manipulation = m_repository->getAttributesManipulationInterface())
        manipulation->writeAttributeValue(m_attributePath, value,
                                          Bramlet::Notification::PostUpdate);
}

} // namespace Utilities
