#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>

#include <memory>

namespace LayoutElements::Analysis::Widgets {
class CableTopologyWidget;
}

namespace LayoutElements::Analysis {

namespace Ui {
class DacTestOverview;
}

// The overview of a test opened for analysis: its information, statistics, procedure diagrams
// and cable; "Modify Cable" edits the test's cable in a floating editor, after which the page
// asks for a reload of the test. Without an analysis context it shows its pending page.
class DacTestOverview : public Shared::Layout::LayoutElementWidget,
                        public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacTestOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~DacTestOverview() override;

    // The cable topology of the page; null before the interface is built.
    Widgets::CableTopologyWidget *getCableTopologyWidget() const;

protected Q_SLOTS:
    void initializeUi() override;

private Q_SLOTS:
    void on_btnModifyCable_clicked();

protected:
    void retranslateUi() override;

private:
    void initializeCableOverview();
    void onCableModified();

    std::unique_ptr<Ui::DacTestOverview> ui;
    QPointer<Widgets::CableTopologyWidget> cableTopologyWidget;
};

} // namespace LayoutElements::Analysis
