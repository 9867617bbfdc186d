#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

// The form translates its texts in the context "Analysis::Widgets::CableTopologyWidget".
namespace Analysis::Widgets::Ui {
class CableTopologyWidget;
}

namespace LayoutElements::Analysis::Widgets {

// The cores of the analysed test's cable, one labelled, editable core drawing per row; only the
// selected core when one is selected. Joints saved in a row are written into the test's cable.
class CableTopologyWidget : public Shared::Localization::TranslatableWidget,
                            public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    CableTopologyWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                        const QString &analysisName, QWidget *parent);
    ~CableTopologyWidget() override;

public Q_SLOTS:
    // Rebuilds the rows; none without an analysis context or cable.
    void onCurrentCableCoreNameChanged();
    // Writes the core's joints into the first core of that name of the stored cable.
    void onCableCoreChanged(CommonDRELM::Entries::Cable::CableCoreV1 cableCore);

private:
    void retranslateUi();

    std::unique_ptr<::Analysis::Widgets::Ui::CableTopologyWidget> ui;
};

} // namespace LayoutElements::Analysis::Widgets
