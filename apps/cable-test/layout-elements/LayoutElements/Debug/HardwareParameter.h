#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace Ui {
class HardwareParameter;
}

namespace Widgets::Frame {
class ProtocolMessage;
}

namespace LayoutElements::Debug {

// Asks the test set for its hardware parameters ("get_hardware_parameter"), one or all, and
// shows each answer; the register widget of the same device sits below.
class HardwareParameter : public Shared::Layout::LayoutElementWidget,
                          public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    HardwareParameter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const Shared::Layout::Orientation &orientation);
    ~HardwareParameter() override;

    // The parameter identifiers in the order in which they are listed and requested.
    static const QStringList &Identifiers();
    // The request text of one identifier: {"":"<identifier>"}.
    static QString RequestText(const QString &identifier);
    // A whole number of an answer: a JSON number without fractional part; -1 for anything else.
    static qint64 WholeNumber(const QJsonValue &value);

protected Q_SLOTS:
    void on_btnSend_clicked();
    void onHardwareParameterChanged();
    void on_sbGainFactorSelection_valueChanged(int selectedValue);
    void on_btnToggle_clicked(bool checked);

protected:
    void retranslateUi() override;

private:
    using Handler = std::function<void(const QJsonValue &)>;

    void fillHandlers();
    void showStatus(const QString &icon);

    std::map<QString, Handler> m_handlers;
    QMap<qint32, double> m_gainFactors;

    std::unique_ptr<::Ui::HardwareParameter> ui;
    std::unique_ptr<Widgets::Frame::ProtocolMessage> m_message;
};

} // namespace LayoutElements::Debug
