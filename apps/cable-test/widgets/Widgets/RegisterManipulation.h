#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

#include <memory>

class QJsonObject;

namespace Ui {
class RegisterManipulation;
}

namespace Utilities {
class BindingWrapper;
}

namespace Widgets {

// Reads and writes one register of a test set by index ("get_register_value",
// "set_register_value") and shows the device's answer in one result line.
class RegisterManipulation : public Shared::Localization::TranslatableWidget,
                             public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    RegisterManipulation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &deviceIdentification, QWidget *parent = nullptr);
    ~RegisterManipulation() override;

    // Value and mask: "0x..." is hexadecimal (every "0x" removed), anything else decimal and,
    // failing that, hexadecimal; false when the text is no signed 32-bit number.
    static bool ReadRegisterNumber(const QString &text, qint32 &number);

public Q_SLOTS:
    void on_btnSetRegisterValue_clicked();
    void on_btnGetRegisterValue_clicked();
    void onBindingsChanged(const QVariant &boundValue, const QString &fullPath,
                           const QVariant &newValue);

private:
    // The index from the edit, low eight bits; false when it is no decimal integer.
    bool readIndex(int &index) const;
    void sendRequest(const QString &path, const QJsonObject &request);
    void retranslateUi();

    std::unique_ptr<::Ui::RegisterManipulation> ui;
    QString m_setPath;
    QString m_getPath;
    std::shared_ptr<Utilities::BindingWrapper> m_bindings;
};

} // namespace Widgets
