#pragma once

#include <Shared/Layout/LayoutElementWidget.h>
#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDReplayOverview;
}

namespace CommonDRELM::Entries::Recording {
class PdReplayHeaderV2;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The overview of one replayed PD channel: the overview diagram, the recording's details from
// its header, the replay span chosen with the diagram's rulers and a reset of the span to the
// whole recording, and the information on the marker under the mouse.
class PDReplayOverview : public Shared::Layout::LayoutElementWidget,
                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDReplayOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~PDReplayOverview() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onReplayPositionChanged(const QString &position, const int &value);
    void on_btnResetDuration_clicked();

private:
    void loadHeaderData();
    void loadReplayDetails();
    void showReplaySpan();
    QString devicePath(const QStringList &elements) const;
    QString channelPath(const QString &name) const;

    std::unique_ptr<Ui::PDReplayOverview> m_form;
    QString m_deviceIdentification;
    QString m_serialNumber;
    int m_channelIndex = 0;
    std::shared_ptr<const Entries::Recording::PdReplayHeaderV2> m_header;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::LayoutElements
