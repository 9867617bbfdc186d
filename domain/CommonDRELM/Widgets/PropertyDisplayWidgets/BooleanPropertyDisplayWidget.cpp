/*
 * Binds a check box to a bool property in both directions. A toggle is emitted as valueChanged(),
 * and valueUpdateRequested() reads the property back into the box.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/BooleanPropertyDisplayWidget.h"

#include "ui_BooleanPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

BooleanPropertyDisplayWidget::BooleanPropertyDisplayWidget(const DataEntryProperty &property,
                                                           const bool &readOnly, QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , m_ui(new Ui::BooleanPropertyDisplayWidget)
{
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(property.getDescription()));
    // Set before toggled() is connected, so showing the initial value does not report a change.
    m_ui->chkBooleanValue->setChecked(property.getValue().toBool());
    // Read-only keeps the shown state but takes no clicks.
    m_ui->chkBooleanValue->setEnabled(!readOnly);
    connect(m_ui->chkBooleanValue, &QCheckBox::toggled, this,
            [this](bool checked) { Q_EMIT valueChanged(checked); });
    // setChecked() emits toggled() only if the state differs, so an update that matches the box
    // emits nothing and the two connections cannot keep triggering each other.
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            [this] { m_ui->chkBooleanValue->setChecked(getPropertyValue().toBool()); });
}

BooleanPropertyDisplayWidget::~BooleanPropertyDisplayWidget()
{
    delete m_ui;
}

void BooleanPropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    // Written after the form's own pass, which puts the form's texts back, so that the label shows
    // the property's description.
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(getProperty().getDescription()));
}

bool BooleanPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                           const bool &state)
{
    // Other flags change nothing here and are still answered with true.
    if (flag == ReadOnly)
        m_ui->chkBooleanValue->setEnabled(!state);
    return true;
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
