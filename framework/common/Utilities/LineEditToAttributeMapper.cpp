/*
 * Ties a line edit to one repository attribute in both directions. The constructor settles the
 * path, brings the two sides to the same text and then registers for updates and for Enter. From
 * then on Enter writes the text through writeText(), and the report of a successful update sets it
 * in the line edit with signals blocked.
 */
#include "LineEditToAttributeMapper.h"

#include "Utilities/ScopedSignalBlocker.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QLineEdit>
#include <QPointer>

namespace Utilities {

LineEditToAttributeMapper::LineEditToAttributeMapper(
    QObject *parent, const NotificationWrapper::RepositoryPtr &repository, QLineEdit *&lineEdit,
    const QString &parentPath, const QString &attributeName,
    const InitializeDirection &initializeDirection)
    : QObject(parent), m_repository(repository), m_lineEdit(lineEdit)
{
    // Without a repository or line edit nothing is connected, so writeText() never runs and can
    // use both pointers unchecked.
    if (!m_repository || !m_lineEdit)
        return;
    m_attributePath = m_repository->getPathFromPathElements(
        {parentPath, attributeName.isEmpty() ? m_lineEdit->objectName() : attributeName});

    const auto query = m_repository->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(m_attributePath) : nullptr;
    // A new attribute takes the line edit's text whatever the direction; the direction only
    // decides which side wins when the attribute exists.
    if (!attribute) {
        if (const auto manipulation = m_repository->getAttributesManipulationInterface())
            manipulation->createAttribute(m_attributePath, m_lineEdit->text(),
                                          Bramlet::Notification::PreCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
    } else if (initializeDirection == WidgetToAttribute) {
        writeText();
    } else {
        const QString text = attribute->getValue<QString>(m_lineEdit->text());
        const ScopedSignalBlocker blocker(m_lineEdit);
        m_lineEdit->setText(text);
    }

    // Reports come from the pool: the text is set in the line edit's own thread.
    const QPointer<QLineEdit> edit = m_lineEdit;
    // The examiner captures copies of the path and the guarded pointer, not the mapper, so a late
    // report doesn't reach into a destroyed mapper.
    const QString path = m_attributePath;
    if (const auto notifications = m_repository->getNotificationInterface()) {
        m_updateHandle = notifications->registerUpdateExaminer(
            m_attributePath,
            [edit, path](const QString &fullPath, const Bramlet::Notification::UpdatePoint &,
                         const Bramlet::Notification::UpdateResult &result, const QVariant &,
                         const QVariant &newValue) {
                // Reports for another path and failed updates leave the text alone.
                if (fullPath != path || result != Bramlet::Notification::UpdateSucceeded || !edit)
                    return;
                const QString text = newValue.toString();
                QMetaObject::invokeMethod(edit.data(), [edit, text] {
                    // The call may have been queued, and the line edit may be gone by the time it
                    // runs.
                    if (!edit)
                        return;
                    // Without the blocker setText() would emit textChanged() to whoever listens to
                    // the line edit.
                    const ScopedSignalBlocker blocker(edit.data());
                    edit->setText(text);
                });
            },
            Bramlet::Notification::PostUpdate);
    }
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &LineEditToAttributeMapper::writeText);
}

LineEditToAttributeMapper::~LineEditToAttributeMapper()
{
    // The handle is null when the constructor returned early or found no notification interface.
    if (m_updateHandle)
        m_updateHandle->invalidate();
}

void LineEditToAttributeMapper::writeText()
{
    if (const auto manipulation = m_repository->getAttributesManipulationInterface())
        manipulation->writeAttributeValue(m_attributePath, m_lineEdit->text(),
                                          Bramlet::Notification::PreCheck);
}

} // namespace Utilities
