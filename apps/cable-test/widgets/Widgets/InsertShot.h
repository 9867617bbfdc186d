#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QWidget>

namespace Utilities::Widgets {
class NumericLineEdit;
}

namespace Widgets {

// A one-field input for a voltage: the entered value becomes a request to insert a shot at that
// voltage, written as compact JSON into the attribute given by setTarget. Closes itself once a
// value was entered.
class InsertShot : public QWidget
{
    Q_OBJECT

public:
    explicit InsertShot(const Utilities::Conversion::NamedConverter &converter,
                        QWidget *parent = nullptr);
    ~InsertShot() override;

    // Binds the field to the attribute of the context's modules path and shows the text; false
    // (and the field disabled) without context or attribute name.
    bool setTarget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &attributeName, const QString &text);

private:
    QString formatInsertion(const QString &text, const QVariant &value);

    Utilities::Conversion::NamedConverter m_converter;
    Utilities::Widgets::NumericLineEdit *m_wInsertValue = nullptr;
};

} // namespace Widgets
