#include "Widgets/DateTimeEditWidget.h"

#include "Widgets/AttributeValueWrite.h"

#include <Utilities/CoreLibrary.h>

#include <QKeyEvent>

namespace Widgets {

DateTimeEditWidget::DateTimeEditWidget(QWidget *parent, const QString &attributeFullPath,
                                       const QVariant &attributeValue)
    : QDateTimeEdit(parent)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_path(attributeFullPath)
    , m_value(attributeValue)
{
    if (attributeValue.userType() == QMetaType::QTime)
        setTime(attributeValue.toTime());
    else
        setDateTime(attributeValue.toDateTime());
    setAutoFillBackground(true);
    setWidgetDisplayFormat();
    connect(this, &QDateTimeEdit::editingFinished, this, &DateTimeEditWidget::dateEditingFinished);
}

DateTimeEditWidget::~DateTimeEditWidget() = default;

QString DateTimeEditWidget::formatOfValue() const
{
    switch (m_value.userType()) {
    case QMetaType::QDate:
        return QStringLiteral("yyyy-MM-dd");
    case QMetaType::QTime:
        return QStringLiteral("HH:mm:ss");
    case QMetaType::QDateTime:
        return QStringLiteral("yyyy-MM-dd THH:mm:ss.zzzZ");
    default:
        return QString();
    }
}

void DateTimeEditWidget::setWidgetDisplayFormat()
{
    const QString format = formatOfValue();
    if (!format.isEmpty())
        setDisplayFormat(format);
}

bool DateTimeEditWidget::getModifiedAttributeValue(QVariant &vValue)
{
    const QString format = formatOfValue();
    const QString shown = text();
    switch (m_value.userType()) {
    case QMetaType::QDate:
        vValue = QDate::fromString(shown, format);
        return vValue.toDate().isValid();
    case QMetaType::QTime:
        vValue = QTime::fromString(shown, format);
        return vValue.toTime().isValid();
    case QMetaType::QDateTime:
        vValue = QDateTime::fromString(shown, format);
        return vValue.toDateTime().isValid();
    default:
        return false;
    }
}

void DateTimeEditWidget::dateEditingFinished()
{
    if (m_abandoned)
        return;
    QVariant value;
    const bool converted = getModifiedAttributeValue(value);
    WriteEditedAttributeValue(m_repository, m_path, m_value, value, converted);
    Q_EMIT resetDavModel();
}

void DateTimeEditWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_abandoned = true;
        Q_EMIT resetDavModel();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

} // namespace Widgets
