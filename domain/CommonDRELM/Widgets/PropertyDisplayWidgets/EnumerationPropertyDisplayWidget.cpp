#include "CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h"

#include "ui_EnumerationPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

#include <QSignalBlocker>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

EnumerationPropertyDisplayWidget::EnumerationPropertyDisplayWidget(
    const DataEntryProperty &property, const bool &readOnly, const KeyFunction &keyFunction,
    QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , m_ui(new Ui::EnumerationPropertyDisplayWidget)
    , m_keyFunction(keyFunction)
{
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(property.getDescription()));
    m_ui->cbEnumerations->setEnabled(!getDisplayFlag(ReadOnly));
    displayText();
    if (!getDisplayFlag(ReadOnly)) {
        connect(m_ui->cbEnumerations, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { Q_EMIT valueChanged(m_ui->cbEnumerations->currentData(Qt::UserRole)); });
    }
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &EnumerationPropertyDisplayWidget::displayText);
}

EnumerationPropertyDisplayWidget::~EnumerationPropertyDisplayWidget()
{
    delete m_ui;
}

bool EnumerationPropertyDisplayWidget::registerEnumeration(const QString &key, const QIcon &icon,
                                                           const QVariant &value,
                                                           const std::function<QString()> &caption)
{
    if (key.isEmpty() || !caption || m_choices.contains(key))
        return false;
    m_choices.insert(key, Choice{caption, value, icon});
    {
        const QSignalBlocker blocker(m_ui->cbEnumerations);
        const int current = m_ui->cbEnumerations->currentIndex();
        m_ui->cbEnumerations->addItem(icon, caption(), value);
        m_ui->cbEnumerations->setCurrentIndex(current);
    }
    displayText();
    return true;
}

bool EnumerationPropertyDisplayWidget::hasValidValue() const
{
    return !m_ui->cbEnumerations->currentText().isEmpty();
}

void EnumerationPropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(getProperty().getDescription()));
    {
        const QSignalBlocker blocker(m_ui->cbEnumerations);
        m_ui->cbEnumerations->clear();
        for (const Choice &choice : qAsConst(m_choices))
            m_ui->cbEnumerations->addItem(choice.icon, choice.caption(), choice.value);
    }
    displayText();
}

bool EnumerationPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                               const bool &state)
{
    if (flag == ReadOnly) {
        m_ui->cbEnumerations->setEnabled(!state);
    } else {
        m_ui->cbEnumerations->setStyleSheet(MarkedStyleSheet(QStringLiteral("QComboBox"), state));
    }
    return true;
}

void EnumerationPropertyDisplayWidget::displayText()
{
    if (!m_keyFunction) {
        m_ui->cbEnumerations->setCurrentIndex(-1);
        return;
    }
    const auto choice = m_choices.constFind(m_keyFunction(getProperty()));
    if (choice == m_choices.cend() || !choice->value.isValid())
        return;
    const int index = m_ui->cbEnumerations->findData(choice->value, Qt::UserRole,
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != m_ui->cbEnumerations->currentIndex())
        m_ui->cbEnumerations->setCurrentIndex(index);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
