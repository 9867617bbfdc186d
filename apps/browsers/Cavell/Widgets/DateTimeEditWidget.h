#pragma once

#include <QDateTimeEdit>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

// In-place editor of a date, time or date-time attribute; the text is parsed with the format of
// the initial value's type and read back in the initial value's time spec.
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
    // The text as the editor opened: unchanged, nothing is written.
    QString m_shownText;
    // Abandoned by Escape: the editing end that the focus loss brings writes nothing.
    bool m_abandoned = false;
};

} // namespace Widgets
