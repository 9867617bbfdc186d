#pragma once

#include <Shared/Export.h>

#include <Utilities/NotificationWrapper.h>

class QLineEdit;

namespace Utilities {

// Keeps a line edit and a text attribute in step: Enter writes the text, a successful update of
// the attribute sets it. A missing attribute is created with the line edit's text. The line
// edit must outlive the mapper.
class QUENBY_EXPORT LineEditToAttributeMapper : public QObject
{
    Q_OBJECT

public:
    enum InitializeDirection { AttributeToWidget = 0, WidgetToAttribute = 1 };

    // An empty attribute name stands for the line edit's object name.
    LineEditToAttributeMapper(QObject *parent, const NotificationWrapper::RepositoryPtr &repository,
                              QLineEdit *&lineEdit, const QString &parentPath,
                              const QString &attributeName,
                              const InitializeDirection &initializeDirection);
    ~LineEditToAttributeMapper() override;

private:
    void writeText();

    NotificationWrapper::RepositoryPtr m_repository;
    QLineEdit *m_lineEdit;
    QString m_attributePath;
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface> m_updateHandle;
};

} // namespace Utilities
