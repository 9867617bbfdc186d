#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Export.h>
#include <QHash>
#include <QIcon>

#include <functional>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class EnumerationPropertyDisplayWidget;
}

// A property that takes one of the registered choices, picked in a combo box. The key function
// names the choice of the property's current value.
class TRASTOR_EXPORT EnumerationPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    using KeyFunction = std::function<QString(const DataEntryProperty &)>;

    EnumerationPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                     const KeyFunction &keyFunction, QWidget *parent);
    ~EnumerationPropertyDisplayWidget() override;

    // Refuses an empty key, an empty caption function and a key registered already.
    bool registerEnumeration(const QString &key, const QIcon &icon, const QVariant &value,
                             const std::function<QString()> &caption);

    // Whether a choice is shown.
    bool hasValidValue() const override;
    void retranslateUi() override;

protected:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;

private:
    struct Choice
    {
        std::function<QString()> caption;
        QVariant value;
        QIcon icon;
    };

    // Selects the choice of the property's current key.
    void displayText();

    Ui::EnumerationPropertyDisplayWidget *m_ui;
    KeyFunction m_keyFunction;
    QHash<QString, Choice> m_choices;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
