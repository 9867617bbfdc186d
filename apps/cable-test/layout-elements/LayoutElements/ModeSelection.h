#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class ModeSelection;
}

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements {

// The device modes a test set offers in a combo box: it follows the mode the device reports and
// sends "set_measure_mode" when the operator picks another one.
class ModeSelection : public Shared::Layout::LayoutElementWidget,
                      public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    ModeSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~ModeSelection() override;

    // The translated caption of a mode text; the text itself when none is known.
    static QString ModeCaption(const QString &modeText);

protected Q_SLOTS:
    void initializeUi() override;
    void on_cbDeviceMode_currentIndexChanged(int index);

protected:
    void retranslateUi() override;

private:
    void selectMode(const QString &modeText);

    std::unique_ptr<::Ui::ModeSelection> ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_currentMode;
};

} // namespace LayoutElements
