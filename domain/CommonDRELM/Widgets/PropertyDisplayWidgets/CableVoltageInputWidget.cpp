#include "CommonDRELM/Widgets/PropertyDisplayWidgets/CableVoltageInputWidget.h"

#include "ui_CableVoltageInputWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h>

#include <QtMath>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

bool CableVoltageInputSame(const double &left, const double &right)
{
    return qFuzzyCompare(1.0 + left, 1.0 + right);
}

} // namespace

CableVoltageInputWidget::CableVoltageInputWidget(
    const DataEntryProperty &property, const bool &readOnly,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &converterName,
    QWidget *parent, const bool &descriptionAsPlaceholder)
    : QWidget(parent)
    , m_ui(new Ui::CableVoltageInputWidget)
    , m_rmsProperty(property)
    , m_peakProperty(property)
{
    m_ui->setupUi(this);
    m_rmsProperty.setDescriptionTranslator([] { return QObject::tr("U0 (Rms)"); });
    m_peakProperty.setDescriptionTranslator([] { return QObject::tr("U0 (Peak)"); });
    m_rmsProperty.setValue(property.getValue().toDouble() / qSqrt(2.0));
    auto *rms = new FormattedPropertyDisplayWidget(m_rmsProperty, readOnly, reader, converterName,
                                                   this, descriptionAsPlaceholder);
    auto *peak = new FormattedPropertyDisplayWidget(m_peakProperty, readOnly, reader, converterName,
                                                    this, descriptionAsPlaceholder);
    m_ui->verticalLayoutInput->addWidget(rms);
    m_ui->verticalLayoutInput->addWidget(peak);
    connect(peak, &DataEntryPropertyDisplayWidget::valueChanged, this,
            &CableVoltageInputWidget::valueChanged);
    connect(rms, &DataEntryPropertyDisplayWidget::valueChanged, this,
            [this, peak](const QVariant &value) {
                // The value it holds, committed again, closes the input too.
                const double wanted = value.toDouble() * qSqrt(2.0);
                if (!CableVoltageInputSame(wanted, peak->getPropertyValue().toDouble()))
                    peak->setPropertyValue(wanted);
                close();
            });
    connect(peak, &DataEntryPropertyDisplayWidget::valueChanged, this,
            [this, rms](const QVariant &value) {
                const double wanted = value.toDouble() / qSqrt(2.0);
                if (!CableVoltageInputSame(wanted, rms->getPropertyValue().toDouble()))
                    rms->setPropertyValue(wanted);
                close();
            });
}

CableVoltageInputWidget::~CableVoltageInputWidget()
{
    delete m_ui;
}

void CableVoltageInputWidget::on_btnAbort_clicked()
{
    close();
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
