#pragma once

#include <Shared/Export.h>

#include <QObject>
#include <QVariant>

#include <memory>

class QAbstractButton;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities {

// Writes a value per button to one attribute when the button is clicked; the click returns once
// the value is stored, so clicks are stored in their order. Nothing shows the attribute's value
// on the buttons.
class QUENBY_EXPORT AbstractButtonsToAttributeValueMapper : public QObject
{
    Q_OBJECT

public:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    AbstractButtonsToAttributeValueMapper(QObject *parent, const RepositoryPtr &repository,
                                          const QString &attributePath);
    ~AbstractButtonsToAttributeValueMapper() override;

    // A button added twice writes twice per click.
    bool addButtonToValueMapping(QAbstractButton *button, const QVariant &value);
    bool removeButtonFromMapping(QAbstractButton *button);
    // A repository and a path are set.
    bool isValid() const;
    // "" when not valid.
    QString getAttributePath() const;

private Q_SLOTS:
    void onHandleButtonClicked(const QVariant &value);

private:
    RepositoryPtr m_repository;
    QString m_attributePath;
};

} // namespace Utilities
