#include "CommonDRELM/Widgets/PropertyDisplayWidgets/CableVoltagePropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/CableVoltageInputWidget.h>

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Widgets/FormattedLineEdit.h>

#include <QEvent>
#include <QtMath>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

// Zero within a relative tolerance of 1e-12.
bool CableVoltageIsZero(const double &value)
{
    return qFuzzyCompare(1.0 + value, 1.0);
}

} // namespace

CableVoltagePropertyDisplayWidget::CableVoltagePropertyDisplayWidget(
    const DataEntryProperty &property, const bool &readOnly,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, QWidget *parent)
    : FormattedPropertyDisplayWidget(property, readOnly, reader,
                                     QStringLiteral("DrelmHighVoltageConversion"), parent, false)
    , Utilities::GuiContextVisitor(reader)
    , m_isU(property.getName() == QLatin1String("U"))
    , m_isU0(property.getName() == QLatin1String("U0"))
    , m_isUm(property.getName() == QLatin1String("Um"))
{
    if (m_isU || m_isUm)
        getConverter()->setOption(QStringLiteral("allowZero"), true);
    if (!readOnly) {
        getLineEdit()->setReadOnly(true);
        getLineEdit()->installEventFilter(this);
    }
    connect(this, &DataEntryPropertyDisplayWidget::valueChanged, this,
            &CableVoltagePropertyDisplayWidget::updateValidIndicator);
    connect(this, &CableVoltagePropertyDisplayWidget::editRequested, this,
            &CableVoltagePropertyDisplayWidget::onEditRequested);
    setCustomTextMethod([](const ConverterPtr &converter, const double &value) {
        return tr("RMS: %1 Peak: %2")
            .arg(converter->convertValue(value / qSqrt(2.0)))
            .arg(converter->convertValue(value));
    });
}

CableVoltagePropertyDisplayWidget::~CableVoltagePropertyDisplayWidget() = default;

bool CableVoltagePropertyDisplayWidget::hasValidValue() const
{
    return checkValidity();
}

bool CableVoltagePropertyDisplayWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == getLineEdit() && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT editRequested();
        return true;
    }
    return FormattedPropertyDisplayWidget::eventFilter(object, event);
}

void CableVoltagePropertyDisplayWidget::handlePropertyInContextChanged(const QString &propertyName,
                                                                       const QVariant &newValue)
{
    if (propertyName == QLatin1String("U"))
        m_u = newValue.toDouble();
    else if (propertyName == QLatin1String("U0"))
        m_u0 = newValue.toDouble();
    else if (propertyName == QLatin1String("Um"))
        m_um = newValue.toDouble();
    else
        return;
    setDisplayFlag(InvalidValue, !checkValidity());
}

void CableVoltagePropertyDisplayWidget::updateValidIndicator()
{
    setDisplayFlag(InvalidValue, !checkValidity());
}

void CableVoltagePropertyDisplayWidget::onEditRequested()
{
    auto *input = new CableVoltageInputWidget(getProperty(), getDisplayFlag(ReadOnly), getContext(),
                                              getConverter()->getIdentification(), nullptr,
                                              usePlaceHolderText());
    connect(input, &CableVoltageInputWidget::valueChanged, this,
            &CableVoltagePropertyDisplayWidget::setPropertyValue);
    new Shared::Widgets::FloatingInputWidget(
        getLineEdit(), input, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint, Qt::WindowModal,
        QMargins());
}

bool CableVoltagePropertyDisplayWidget::checkValidity() const
{
    const double v = getPropertyValue().toDouble();
    if (m_isU) {
        return CableVoltageIsZero(v) ||
               (1.5 * m_u0 <= v && v <= 2.0 * m_u0 && (CableVoltageIsZero(m_um) || v <= m_um));
    }
    if (m_isU0) {
        return !CableVoltageIsZero(v) &&
               (CableVoltageIsZero(m_u) || (0.5 * m_u <= v && v <= m_u / 1.5)) &&
               (CableVoltageIsZero(m_um) || v <= m_um / 1.5);
    }
    if (m_isUm)
        return CableVoltageIsZero(v) || ((CableVoltageIsZero(m_u) || v >= m_u) && v >= 1.5 * m_u0);
    return true;
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
