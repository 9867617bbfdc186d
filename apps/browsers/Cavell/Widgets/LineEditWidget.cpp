#include "Widgets/LineEditWidget.h"

#include "Widgets/AttributeValueWrite.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDoubleValidator>
#include <QIntValidator>
#include <QKeyEvent>

#include <limits>

namespace Widgets {

LineEditWidget::LineEditWidget(QWidget *parent, const QString &attributeFullPath,
                               const QVariant &attributeValue)
    : QLineEdit(parent)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_path(attributeFullPath)
    , m_value(attributeValue)
{
    setText(attributeValue.toString());
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setAutoFillBackground(true);
    connect(this, &QLineEdit::editingFinished, this, &LineEditWidget::textEditingFinished);
}

LineEditWidget::~LineEditWidget() = default;

void LineEditWidget::addValidator()
{
    switch (m_value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
        setValidator(new QIntValidator(std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max(), this));
        break;
    case QMetaType::Short:
        setValidator(new QIntValidator(-32768, 32767, this));
        break;
    case QMetaType::UShort:
        setValidator(new QIntValidator(0, 65535, this));
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), this));
        break;
    case QMetaType::Double:
        setValidator(new QDoubleValidator(-std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::max(), 16, this));
        break;
    case QMetaType::Float:
        setValidator(new QDoubleValidator(double(-std::numeric_limits<float>::max()),
                                          double(std::numeric_limits<float>::max()), 16, this));
        break;
    default:
        break;
    }
}

void LineEditWidget::textEditingFinished()
{
    if (m_abandoned || ++m_editingFinishedCount != 2)
        return;
    if (!isAttributeEditable()) {
        MODULE_LOG().warning() << "Write To  " << m_path << " Failed. Bad Writable, Read Only";
        Q_EMIT resetDavModel();
        return;
    }
    QVariant value;
    const bool converted = getModifiedAttributeValue(value);
    WriteEditedAttributeValue(m_repository, m_path, m_value, value, converted);
    Q_EMIT resetDavModel();
}

bool LineEditWidget::getModifiedAttributeValue(QVariant &vValue)
{
    const QString shown = text();
    bool ok = false;
    switch (m_value.userType()) {
    case QMetaType::Int:
        vValue = shown.toInt(&ok, 10);
        return ok;
    case QMetaType::UInt:
        vValue = shown.toUInt(&ok, 10);
        return ok;
    case QMetaType::LongLong:
        vValue = shown.toLongLong(&ok, 10);
        return ok;
    case QMetaType::ULongLong:
        vValue = shown.toULongLong(&ok, 10);
        return ok;
    case QMetaType::Long:
        vValue = QVariant::fromValue(shown.toLong(&ok, 10));
        return ok;
    case QMetaType::ULong:
        vValue = QVariant::fromValue(shown.toULong(&ok, 10));
        return ok;
    case QMetaType::Double:
        vValue = shown.toDouble(&ok);
        return ok;
    case QMetaType::Float:
        vValue = shown.toFloat(&ok);
        return ok;
    case QMetaType::QChar:
        return false;
    default:
        vValue = shown;
        return true;
    }
}

bool LineEditWidget::isAttributeEditable()
{
    if (!m_repository)
        return false;
    const auto attribute = m_repository->getAttributesQueryInterface()->getAttribute(m_path);
    if (!attribute)
        return false;
    const int mode = attribute->getAccessMode();
    return mode == 2 || mode == 3;
}

void LineEditWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_abandoned = true;
        Q_EMIT resetDavModel();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace Widgets
