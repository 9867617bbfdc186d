#pragma once

#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QSet>
#include <QVariant>

namespace CommonDRELM {

// The field that shows or edits one property of an entry. It keeps a copy of the property
// whose value is the field's current value: every value the field emits with valueChanged is
// stored into the copy.
// It keeps a copy of the property whose value is the field's value; every valueChanged is stored
// into it, and its display flags change only through setDisplayFlag, which asks the derived
// field first.
class TRASTOR_EXPORT DataEntryPropertyDisplayWidget
    : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    // ReadOnly is applied by every field to its editor; derived fields give the others their
    // meaning.
    enum DisplayFlag { ReadOnly = 0, Highlighted = 1, InvalidValue = 2 };
    Q_ENUM(DisplayFlag)

    DataEntryPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                   QWidget *parent, const bool &usePlaceHolderText);
    ~DataEntryPropertyDisplayWidget() override;

    bool getDisplayFlag(const DisplayFlag &flag) const;
    // Asks handleDisplayFlagUpdate first; emits displayFlagChanged only when the flag changed.
    void setDisplayFlag(const DisplayFlag &flag, const bool &state);
    DataEntryProperty getProperty() const;
    QString getPropertyName() const;

public Q_SLOTS:
    virtual bool hasValidValue() const;
    virtual QVariant getPropertyValue() const;
    // Stores the value and asks the field to show it (valueUpdateRequested).
    virtual void setPropertyValue(const QVariant &value);
    virtual void retranslateUi();
    // Another property of the same entry changed; the base ignores it.
    virtual void handlePropertyInContextChanged(const QString &propertyName, const QVariant &value);

Q_SIGNALS:
    void displayFlagChanged(const CommonDRELM::DataEntryPropertyDisplayWidget::DisplayFlag &flag,
                            const bool &state) const;
    void valueUpdateRequested() const;
    void valueChanged(const QVariant &newValue) const;

protected:
    bool usePlaceHolderText() const;

private:
    // Asked before a flag changes; false keeps the flag as it is.
    virtual bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state);

    DataEntryProperty m_property;
    QSet<int> m_displayFlags;
    bool m_usePlaceHolderText = false;
};

} // namespace CommonDRELM
