#include "Widgets/DateTimeEditWidget.h"

#include "Widgets/AttributeValueWrite.h"

#include <Utilities/CoreLibrary.h>

#include <QKeyEvent>
#include <QTimeZone>

namespace {

// The date and time read from the text, in the time spec (and offset or zone) of the initial
// value, so that a stored UTC value stays UTC at the same instant.
QDateTime CavellDateTimeInSpecOf(const QDateTime &digits, const QDateTime &initial)
{
    if (!digits.isValid())
        return digits;
    switch (initial.timeSpec()) {
    case Qt::OffsetFromUTC:
        return QDateTime(digits.date(), digits.time(), Qt::OffsetFromUTC, initial.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(digits.date(), digits.time(), initial.timeZone());
    default:
        return QDateTime(digits.date(), digits.time(), initial.timeSpec());
    }
}

} // namespace

namespace Widgets {

DateTimeEditWidget::DateTimeEditWidget(QWidget *parent, const QString &attributeFullPath,
                                       const QVariant &attributeValue)
    : QDateTimeEdit(parent)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_path(attributeFullPath)
    , m_value(attributeValue)
{
    if (attributeValue.userType() == QMetaType::QTime) {
        setTime(attributeValue.toTime());
    } else {
        // The value's own digits: a value that is not local time is shown as UTC digits, which
        // no local-time gap refuses.
        const QDateTime value = attributeValue.toDateTime();
        const Qt::TimeSpec spec = value.timeSpec() == Qt::LocalTime ? Qt::LocalTime : Qt::UTC;
        setTimeSpec(spec);
        setDateTime(QDateTime(value.date(), value.time(), spec));
    }
    setAutoFillBackground(true);
    setWidgetDisplayFormat();
    m_shownText = text();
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
        vValue = CavellDateTimeInSpecOf(
            QDateTime::fromString(shown + QStringLiteral(" UTC"), format + QStringLiteral(" t")),
            m_value.toDateTime());
        return vValue.toDateTime().isValid();
    default:
        return false;
    }
}

void DateTimeEditWidget::dateEditingFinished()
{
    if (m_abandoned)
        return;
    // Leaving the editor without a change keeps the stored value as it is.
    if (text() == m_shownText) {
        Q_EMIT resetDavModel();
        return;
    }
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
