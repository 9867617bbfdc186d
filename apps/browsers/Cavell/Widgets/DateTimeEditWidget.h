#pragma once

#include <QDateTimeEdit>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

// In-place editor of a date, time or date-time attribute; the text is parsed with the format of
// the initial value's type.
class DateTimeEditWidget : public QDateTimeEdit
{
    Q_OBJECT

public:
    DateTimeEditWidget(QWidget *parent, const QString &attributeFullPath,
                       const QVariant &attributeValue);
    ~DateTimeEditWidget() override;

Q_SIGNALS:
    void resetDavModel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void dateEditingFinished();
    void setWidgetDisplayFormat();
    bool getModifiedAttributeValue(QVariant &vValue);

private:
    QString formatOfValue() const;

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QString m_path;
    QVariant m_value;
    // Abandoned by Escape: the editing end that the focus loss brings writes nothing.
    bool m_abandoned = false;
};

} // namespace Widgets
