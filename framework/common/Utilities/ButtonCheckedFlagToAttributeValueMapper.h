#pragma once

#include <Shared/Export.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

class QAbstractButton;

namespace Utilities {

// Keeps the checked flag of one button and a boolean attribute in step: a click writes it,
// an update of the attribute sets it. Nothing is read or written at construction.
class QUENBY_EXPORT ButtonCheckedFlagToAttributeValueMapper : public QObject
{
    Q_OBJECT

public:
    ButtonCheckedFlagToAttributeValueMapper(QObject *parent,
                                            const NotificationWrapper::RepositoryPtr &repository,
                                            const QString &attributePath, QAbstractButton *button);
    ~ButtonCheckedFlagToAttributeValueMapper() override;

    // A repository and a path are set.
    bool isValid() const;
    // "" when not valid.
    QString getAttributePath() const;

private:
    void onClicked(bool checked);

    NotificationWrapper::RepositoryPtr m_repository;
    QString m_attributePath;
    QPointer<QAbstractButton> m_button;
    NotificationWrapper::Ptr m_watcher;
};

} // namespace Utilities
