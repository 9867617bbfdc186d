#include "CommonDRELM/DataEntryPropertyDisplayWidget.h"

namespace CommonDRELM {

DataEntryPropertyDisplayWidget::DataEntryPropertyDisplayWidget(const DataEntryProperty &property,
                                                               const bool &readOnly,
                                                               QWidget *parent,
                                                               const bool &usePlaceHolderText)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , m_property(property)
    , m_usePlaceHolderText(usePlaceHolderText)
{
    if (readOnly)
        m_displayFlags.insert(ReadOnly);
    connect(this, &DataEntryPropertyDisplayWidget::valueChanged, this,
            [this](const QVariant &value) { m_property.setValue(value); });
}

DataEntryPropertyDisplayWidget::~DataEntryPropertyDisplayWidget() = default;

bool DataEntryPropertyDisplayWidget::getDisplayFlag(const DisplayFlag &flag) const
{
    return m_displayFlags.contains(flag);
}

void DataEntryPropertyDisplayWidget::setDisplayFlag(const DisplayFlag &flag, const bool &state)
{
    if (!handleDisplayFlagUpdate(flag, state))
        return;
    const bool wasOn = m_displayFlags.contains(flag);
    if (state)
        m_displayFlags.insert(flag);
    else
        m_displayFlags.remove(flag);
    if (wasOn != state)
        Q_EMIT displayFlagChanged(flag, state);
}

DataEntryProperty DataEntryPropertyDisplayWidget::getProperty() const
{
    return m_property;
}

QString DataEntryPropertyDisplayWidget::getPropertyName() const
{
    return m_property.getName();
}

bool DataEntryPropertyDisplayWidget::hasValidValue() const
{
    const QVariant value = m_property.getValue();
    return value.isValid() && !value.isNull();
}

QVariant DataEntryPropertyDisplayWidget::getPropertyValue() const
{
    return m_property.getValue();
}

void DataEntryPropertyDisplayWidget::setPropertyValue(const QVariant &value)
{
    m_property.setValue(value);
    Q_EMIT valueUpdateRequested();
}

void DataEntryPropertyDisplayWidget::retranslateUi()
{}

void DataEntryPropertyDisplayWidget::handlePropertyInContextChanged(const QString &,
                                                                    const QVariant &)
{}

bool DataEntryPropertyDisplayWidget::usePlaceHolderText() const
{
    return m_usePlaceHolderText;
}

bool DataEntryPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &, const bool &)
{
    return true;
}

} // namespace CommonDRELM
