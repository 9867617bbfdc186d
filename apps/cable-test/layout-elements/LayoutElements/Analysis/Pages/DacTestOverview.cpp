/*
 * Fills the page from the analysis context that the visitor base finds for this instance. The
 * constructor picks the pending or the overview page, and initializeUi adds the widgets to the
 * form's layouts, the cable's display last. The modify button opens an editor in a floating
 * window; once that window is destroyed after a stored edit, onCableModified shows the reload
 * warning. The cable display itself is not refreshed in place.
 */
#include "DacTestOverview.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "LayoutElements/Analysis/Procedure/DacTestProcedureOverview.h"
#include "LayoutElements/Analysis/Procedure/ProcedureIdentifiers.h"
#include "LayoutElements/Analysis/Widgets/CableTopologyWidget.h"
#include "LayoutElements/Analysis/Widgets/DacTestInformationWidget.h"
#include "LayoutElements/Analysis/Widgets/DacTestStatisticsWidget.h"
#include "PageIdentifiers.h"
#include "ui_DacTestOverview.h"

#include <Catalog/Widgets/DataEntryModificationEditor.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/DataEntryRegister.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/FloatingInputWidget.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacTestOverview>
    TestOverviewRegistration({QString::fromLatin1(PageIdentifiers::DacTestOverview)});

} // namespace

// The instance name derived from the orientation decides which analysis the page belongs to, so
// the visitor base gets it before hasAnalysisContext is asked.
DacTestOverview::DacTestOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Ui::DacTestOverview>())
{
    // The form connects the slots by their names.
    ui->setupUi(this);
    // The overview page needs the opened test; until then the pending page shows.
    ui->swOverview->setCurrentIndex(hasAnalysisContext() ? 1 : 0);
}

DacTestOverview::~DacTestOverview() = default;

// The guarded pointer also turns null when the widget is destroyed, so check the result on each
// use.
Widgets::CableTopologyWidget *DacTestOverview::getCableTopologyWidget() const
{
    return cableTopologyWidget;
}

void DacTestOverview::initializeUi()
{
    // Without a context the layouts stay empty and the topology pointer stays null, which fits the
    // pending page.
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    ui->verticalLayoutTest->addWidget(new Widgets::DacTestInformationWidget(analysis, nullptr));
    cableTopologyWidget =
        new Widgets::CableTopologyWidget(getContext(), getAnalysisReference(), nullptr);
    ui->verticalLayoutCableTopology->addWidget(cableTopologyWidget);
    // Statistics and procedure diagrams are left out for a leakage current test; the other parts
    // are built for every mode.
    if (analysis->getTestInformation().getMeasureMode() !=
        CommonDRELM::DAC::LeakageCurrentMeasurementMode) {
        ui->verticalLayoutSummary->addWidget(
            new Widgets::DacTestStatisticsWidget(getContext(), getAnalysisReference(), nullptr));
        // A copy of the page's own orientation with another element name, so its other fields
        // carry over to the child.
        Shared::Layout::Orientation procedure = getOrientation();
        procedure.elementName = QString::fromLatin1(Identifiers::DacTestProcedureOverview);
        ui->verticalLayoutProcedureOverviews->addWidget(
            new DacTestProcedureOverview(getContext(), procedure));
    }
    ui->lblUpdatedCableWarning->hide();
    ui->lblUpdatedCableWarningIcon->hide();
    initializeCableOverview();
}

// Expects an analysis context without testing for one: initializeUi calls it after its own check.
void DacTestOverview::initializeCableOverview()
{
    const auto analysis = getAnalysisContext();
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    // A test without cable data gets no display and no modify button, so the editor cannot be
    // opened from the page.
    if (content.isMissing(::Analysis::DacTestContent::Cable)) {
        ui->lblUpdatedCableWarning->hide();
        ui->lblUpdatedCableWarningIcon->hide();
        ui->btnModifyCable->hide();
        return;
    }
    const auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>(content.getCable());
    QWidget *display = nullptr;
    // The display registered for this entry is preferred; without a register a general one is
    // built that is given just the title.
    if (const auto entryRegister =
            CommonDRELM::DataEntryRegisterFactorySingleton::getInstance()->createRegister(cable))
        display = entryRegister->createEntryDisplayWidget(
            getContext(), analysis->getTestInformation().getTestKey(), this);
    else
        display = CommonDRELM::DataEntry::CreateEntryDisplayWidget(
            getContext(), cable, this,
            [] { return QCoreApplication::translate("QObject", "Cable"); },
            std::function<QString()>(), std::function<QIcon()>());
    if (display)
        ui->verticalLayoutCable->addWidget(display);
}

void DacTestOverview::on_btnModifyCable_clicked()
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    // There may be no element for the cable; the editor then gets an empty uuid.
    const auto element = content.getCableElement();
    const auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>(content.getCable());
    auto *editor = new Catalog::Widgets::DataEntryModificationEditor(
        getContext(), QStringLiteral("cable"), CommonDRELM::Entries::Cable::CableV1::Category(),
        CommonDRELM::StorageEntryName, EditableCablePropertyNames(),
        Catalog::Widgets::DataEntryModificationEditor::ModifyMode, nullptr);
    editor->setCloseOnModify(true);
    editor->onDataEntryUpdate(cable, element ? element->getUuid() : QString());
    auto *window = new Shared::Widgets::FloatingInputWidget(
        ui->btnModifyCable, editor, Shared::Widgets::FloatingInputWidget::PlaceCentered,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint, Qt::WindowModal,
        QMargins(9, 9, 9, 9));
    // Only a stored edit asks for a reload; a cancelled editor leaves the page as it was.
    auto stored = std::make_shared<bool>(false);
    // Both connections outlive this method, hence the shared flag instead of a local one: the
    // first sets it, the second reads it when the window is gone. With the page as their context,
    // neither runs after the page is destroyed.
    connect(editor, &Catalog::Widgets::DataEntryModificationEditor::entryStored, this,
            [stored] { *stored = true; });
    connect(window, &QObject::destroyed, this, [this, stored] {
        if (*stored)
            onCableModified();
    });
}

// The page still shows the cable it was built with, so the button goes too, which prevents a
// second edit based on the outdated entry.
void DacTestOverview::onCableModified()
{
    ui->lblUpdatedCableWarning->show();
    ui->lblUpdatedCableWarningIcon->show();
    ui->btnModifyCable->hide();
}

void DacTestOverview::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
