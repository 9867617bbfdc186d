#include "Widgets/CheckBoxWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QKeyEvent>

namespace Widgets {

CheckBoxWidget::CheckBoxWidget(QWidget *parent, const QString &attributeFullPath,
                               const QVariant &attributeValue)
    : QCheckBox(parent), m_path(attributeFullPath), m_value(attributeValue)
{
    setChecked(attributeValue.toBool());
    setAutoFillBackground(true);
}

CheckBoxWidget::~CheckBoxWidget() = default;

void CheckBoxWidget::checkBoxStateChanged(int state)
{
    if (m_finished)
        return;
    m_finished = true;
    if (const auto repository = Utilities::GetAppConfigRepositoryInterface()) {
        const auto result = repository->getAttributesManipulationInterface()->writeAttributeValue(
            m_path, QVariant(state == Qt::Checked), Bramlet::Notification::PostUpdate);
        if (result != Bramlet::Notification::UpdateSucceeded)
            MODULE_LOG().warning() << "Attribute Update failed ";
    }
    Q_EMIT resetDavModel();
}

void CheckBoxWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        toggle();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        checkBoxStateChanged(isChecked() ? Qt::Checked : Qt::Unchecked);
        break;
    default:
        m_finished = true;
        Q_EMIT resetDavModel();
        break;
    }
}

void CheckBoxWidget::focusOutEvent(QFocusEvent *event)
{
    Q_UNUSED(event)
    checkBoxStateChanged(isChecked() ? Qt::Checked : Qt::Unchecked);
}

} // namespace Widgets
