/*
 * Shows one analysis as a set of pages chosen by navigation buttons, next to a report editor and a
 * progress display. The chosen page is held as a name in a bound attribute: a click only writes
 * the name, and the binding's update signal then switches the page, so a change from elsewhere
 * takes the same path. Separately, a monitor on the progress entries of the test drives the bar
 * and announces the end of the analysis. setupForm has to run before initializeUi, which uses the
 * widgets and buttons stored there.
 */
#include "AnalysisOverview.h"

#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>

#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <Shared/GuiContexts/Type.h>

#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace LayoutElements::Analysis {

namespace {

const QString OverviewDisplayBinding = QStringLiteral("current_analysis_display");

// Registered during static initialisation, before an overview can put such a record into a button
// property.
const int OverviewMetaType =
    qRegisterMetaType<DisplayButtonData>("LayoutElements::Analysis::DisplayButtonData");

} // namespace

// Base classes are constructed before members, so the analysis reference is available when
// reportGenerator is initialised. The bindings are released through deleteLater, which leaves the
// deletion to the event loop; the wrapper is thus not destroyed in the middle of one of its own
// signals.
AnalysisOverview::AnalysisOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, orientation.entryIdentification)
    , bindings(new Utilities::BindingWrapper(),
               [](Utilities::BindingWrapper *wrapper) { wrapper->deleteLater(); })
    , progressMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , reportGenerator(context, getAnalysisReference(), QStringLiteral("header"),
                      QStringLiteral("footer"), this)
{
    Q_UNUSED(OverviewMetaType)
}

AnalysisOverview::~AnalysisOverview() = default;

void AnalysisOverview::setupForm(const FormParts &parts,
                                 const QList<NavigationButton> &navigationButtons)
{
    form = parts;
    navigation = navigationButtons;
    form.overviewPages->setCurrentWidget(form.overviewPage);
    // Both signals are connected before the monitor is initialised, so entries reported during the
    // initialisation are not missed. The flag tells onProgressChanged whether an entry is new or
    // has changed.
    connect(progressMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            [this](const QString &uuid) { onProgressChanged(uuid, false); });
    connect(progressMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            [this](const QString &uuid) { onProgressChanged(uuid, true); });
    // Without an analysis context there is no test to follow.
    if (const auto analysis = getAnalysisContext())
        progressMonitor->initializeEntryMonitor(
            CommonDRELM::Entries::Results::DacResultProgressV1::Category(),
            analysis->getTestInformation().getTestUuid(), nullptr);
    // The results page is the starting state; an unfinished progress entry switches to the waiting
    // page.
    form.swReflections->setCurrentWidget(form.pageReflectionResults);
}

// Without an analysis it returns before the buttons are connected or the binding is made, so
// navigation stays without effect.
void AnalysisOverview::initializeUi()
{
    if (!getAnalysisContext()) {
        // Nothing to frame: the pending page alone.
        form.wDisplayButtons->setVisible(false);
        form.wAvailableShots->setVisible(false);
        form.overviewPages->setCurrentWidget(form.pendingPage);
        return;
    }
    const LayoutElementCreator creator(getContext(), getOrientation());
    ReportGeneration::ReportInformationSource source(getContext(), getAnalysisReference());
    // The source goes through createChildren before the report generator receives it; keep this
    // order.
    createChildren(creator, source);
    reportGenerator.setInformationSource(source);
    form.gridLayoutReport->addWidget(reportGenerator.getEditorFormWidget());
    form.overviewPages->setVisible(true);
    form.wDisplayButtons->setVisible(true);
    form.wAvailableShots->setVisible(true);
    connect(bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            [this](const QVariant &boundValue, const QString &fullPath, const QVariant &newValue,
                   const QVariant &) { onBindingsChanged(boundValue, fullPath, newValue); });
    for (const NavigationButton &entry : qAsConst(navigation)) {
        // updateDisplay and onButtonClicked both read this property, so it must be set before the
        // first display update below.
        entry.button->setProperty("data", QVariant::fromValue(entry.data));
        connect(entry.button, &QPushButton::clicked, this, &AnalysisOverview::onButtonClicked);
    }
    bindings->addNewBinding(OverviewDisplayBinding,
                            getAnalysisGuiContextVisitor().getAttributePath(
                                Shared::GuiContexts::Modules, OverviewDisplayBinding),
                            QString(), true, true, false);
    // The stored name is shown directly, without waiting for a signal. The next line then resets
    // it to "overview", so a page chosen earlier does not stay selected when the widget is built
    // again.
    updateDisplay(bindings->getValue<QString>(OverviewDisplayBinding, QString()));
    bindings->setValue<QString>(OverviewDisplayBinding, QStringLiteral("overview"));
    reportGenerator.getEditorFormWidget()->setInformationSource(
        reportGenerator.getInformationSource());
}

// Finds the page by comparing the name with the record on each button, including buttons in nested
// widgets. For "overview", the button whose record has that name is checked, the others are
// unchecked, and its page and shots setting apply. If no name matches, the pending page appears
// with the shots hidden; if several match, the last one found wins.
void AnalysisOverview::updateDisplay(const QString &displayName)
{
    DisplayButtonData match{QString(), form.pendingPage, false};
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // Buttons without this property do not belong to the navigation and keep their checked
        // state.
        const QVariant value = button->property("data");
        if (!value.isValid())
            continue;
        const DisplayButtonData data = value.canConvert<DisplayButtonData>()
                                           ? value.value<DisplayButtonData>()
                                           : DisplayButtonData();
        const bool equal = data.name == displayName;
        // setChecked does not emit clicked, so this cannot lead back into onButtonClicked.
        button->setChecked(equal);
        if (equal)
            match = data;
    }
    // A matching record whose page is null or already destroyed falls back to the pending page,
    // while its shots setting still applies.
    form.overviewPages->setCurrentWidget(match.page ? match.page.data() : form.pendingPage);
    form.wAvailableShots->setVisible(match.showAvailableShots);
}

void AnalysisOverview::onButtonClicked()
{
    // sender() is null when the slot is called directly rather than by a signal; nothing is
    // written then.
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bindings->setValue<QString>(OverviewDisplayBinding,
                                button->property("data").value<DisplayButtonData>().name);
}

// Reports for other bindings of the same wrapper are ignored.
void AnalysisOverview::onBindingsChanged(QVariant boundValue, QString fullPath, QVariant newValue)
{
    Q_UNUSED(fullPath)
    if (boundValue.toString() == OverviewDisplayBinding)
        updateDisplay(newValue.toString());
}

// Only an update can announce the end: an entry that is already finished when added shows the
// results page but emits nothing. For example, an entry added unfinished at 40 sets the bar to 40
// and shows the waiting page; its update to finished shows the results and emits the response
// identifiers. Each later update of a finished entry emits again, so receivers must cope with
// repeats.
void AnalysisOverview::onProgressChanged(QString uuid, bool update)
{
    const auto progress =
        CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Results::DacResultProgressV1>(
            progressMonitor->getElement(uuid));
    // An entry that does not parse as a progress record leaves the display as it was.
    if (!progress)
        return;
    const bool finished = progress->finished();
    form.pbCurrentProgress->setValue(int(progress->progress()));
    form.swReflections->setCurrentWidget(finished ? form.pageReflectionResults
                                                  : form.pageWaitForReflectionResults);
    if (finished && update)
        Q_EMIT analysisFinished(progress->responseUuids());
}

} // namespace LayoutElements::Analysis
