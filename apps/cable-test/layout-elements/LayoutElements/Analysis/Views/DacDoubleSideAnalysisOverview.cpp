/*
 * Offers the cable lengths found in one shared data entry in a combo box and ends the bottom axis
 * of a diagram at the chosen one. The entry monitor drives this: an added or updated element
 * rebuilds the list, selects its first length and writes the axis maximum. The diagram comes
 * through a separate callback, before or after the first refresh, so both paths write the maximum.
 * They reach the same attribute because the instance id is fixed in the constructor.
 */
#include "DacDoubleSideAnalysisOverview.h"
#include "ui_DacDoubleSideAnalysisOverview.h"

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QApplication>
#include <QComboBox>
#include <QUuid>

#include <algorithm>

namespace DoubleSideOverviewNames =
    CommonDRELM::Entries::Results::Space2D::DoubleSideDataSourcePropertyNames;

namespace LayoutElements::Analysis {

namespace {

// Constructing this object registers the class under its identifier when the binary is loaded;
// nothing else refers to it by name.
const Shared::Layout::LayoutElementSelfRegistration<DacDoubleSideAnalysisOverview>
    DoubleSideOverviewRegistration(
        {QString::fromLatin1(ViewIdentifiers::DacDoubleSideAnalysisOverview)});

// Names the definition to create and is also part of the path to the axis maximum, so both uses
// must keep the same text.
const QString DoubleSideSpecification = QStringLiteral("DrelmDacDoubleSideLocationMapping");

using DoubleSideSource = CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
using DoubleSideQuery = Bramlet::AppData::Interfaces::DataEntryQueryInterface;

// A null entry gives an empty list, so callers can loop over the result without a check of their
// own.
QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>> DoubleSideActiveElements(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    return entry ? entry->getQueryInterface()->getDataElements(
                       Bramlet::AppData::ActiveElements,
                       DoubleSideQuery::PostProcessor(DoubleSideQuery::PassThroughFilter()))
                 : QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>>();
}

// Anything that does not convert, an invalid QVariant included, gives a default-constructed
// source, so the caller has an object to read in either case.
DoubleSideSource DoubleSideSourceOf(const QVariant &value)
{
    if (value.canConvert<DoubleSideSource>())
        return value.value<DoubleSideSource>();
    return DoubleSideSource();
}

} // namespace

// Members are initialised in the order the class declares them: simpleModeWatcher reads
// simpleModePath and must stay declared after it.
DacDoubleSideAnalysisOverview::DacDoubleSideAnalysisOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<Ui::DacDoubleSideAnalysisOverview>())
    , instanceId(QUuid::createUuid().toString())
    , simpleModePath(getAttributePath(Shared::GuiContexts::Modules,
                                      QStringList{QStringLiteral("dac"), QStringLiteral("analysis"),
                                                  QStringLiteral("current_analysis_simple_mode")}))
    , simpleModeWatcher(new Utilities::NotificationWrapper(simpleModePath, true, false),
                        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); })
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacDoubleSideAnalysisOverview")))
    , entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    // setupUi also connects the slots named on_object_signal by name. Renaming the button, the
    // combo box or their slots breaks these connections without a compile error.
    ui->setupUi(this);
    // The wrapper may outlive the element by its deferred deletion.
    const QPointer<QWidget> selection(ui->wLengthSelection);
    simpleModeWatcher->connectUpdateHandler<bool>([selection](const bool &simple) {
        if (selection)
            selection->setVisible(!simple);
    });
    // The handler above reports changes only from now on, so the state at opening is read here. A
    // missing attribute reads as false, which leaves the selection visible.
    ui->wLengthSelection->setVisible(!DacUtils::ReadConfigurationValue<bool>(
        Utilities::GetAppConfigRepositoryInterface(), simpleModePath, false));
    simpleModeWatcher->setActive(true);
    // Connected before the monitor gets its entry, so that no element reported from then on is
    // missed.
    connect(entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacDoubleSideAnalysisOverview::onCableLengthElementsRefresh);
    connect(entryMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacDoubleSideAnalysisOverview::onCableLengthElementsRefresh);
    // The entry name is the category and the version joined by an underscore. If no entry comes
    // back the monitor is not initialised, which is why the refresh checks for an entry first.
    if (const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            DoubleSideSource::Category(), Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(DoubleSideSource::Category(), DoubleSideSource::Version()),
            CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::PersistenceType(2), 0))
        entryMonitor->initializeEntryMonitor(entry, Utilities::DataEntryMonitor::Callback());
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
DacDoubleSideAnalysisOverview::~DacDoubleSideAnalysisOverview() = default;

void DacDoubleSideAnalysisOverview::initializeUi()
{
    // Hidden until a refresh finds at least one length to choose from.
    ui->cbAvailableCableLength->hide();
    ui->lblAvailableCableLength->hide();
    StartViewDiagramMonitor(diagramMonitor, this,
                            &DacDoubleSideAnalysisOverview::onDiagramRepositoryCreated);
    // Picks up the elements that were in the entry before this view was opened.
    onCableLengthElementsRefresh();
}

// Rebuilds the whole list from the active elements. A choice made earlier is not kept: the
// shortest length is selected again.
void DacDoubleSideAnalysisOverview::onCableLengthElementsRefresh()
{
    const auto entry = entryMonitor->getEntry();
    if (!entry)
        return;
    QList<double> lengths;
    for (const auto &element : DoubleSideActiveElements(entry)) {
        const auto parsed = element->getQueryInterface()->getParsedData();
        lengths << DoubleSideSourceOf(parsed ? *parsed : QVariant())
                       .value(DoubleSideOverviewNames::Length);
    }
    // Sorted as numbers before they become texts, so the items ascend and index 0 is the shortest
    // length.
    std::sort(lengths.begin(), lengths.end());
    const Utilities::Conversion::NamedConverter converter(
        getContext(), QStringLiteral("DrelmTdrDistanceConversion"),
        [] { return qApp->property("current_language").value<QLocale>(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    QStringList texts;
    // Duplicates are dropped by text, not by number: if the converter prints 100.01 and 100.02
    // alike, the two share one item.
    for (const double length : qAsConst(lengths)) {
        const QString text = converter.convertValue(length);
        if (!texts.contains(text))
            texts << text;
    }
    {
        // clear() and the first addItem() change the current index. Unblocked, each change would
        // run the slot and write an axis maximum while the list is half filled.
        const Utilities::ScopedSignalBlocker blocker(ui->cbAvailableCableLength);
        ui->cbAvailableCableLength->clear();
        // Each item carries the number parsed back from its own text, so the axis ends at the
        // length the user reads, not at the unrounded one.
        for (const QString &text : qAsConst(texts))
            ui->cbAvailableCableLength->addItem(text, converter.parseString(text, 0.0, nullptr));
    }
    ui->cbAvailableCableLength->setVisible(!texts.isEmpty());
    ui->lblAvailableCableLength->setVisible(!texts.isEmpty());
    ui->cbAvailableCableLength->setCurrentIndex(texts.isEmpty() ? -1 : 0);
    // The first addItem() already made index 0 current while signals were blocked, so
    // setCurrentIndex(0) reports no change. This direct call is what writes the maximum; for an
    // empty list it passes -1 and writes nothing.
    on_cbAvailableCableLength_currentIndexChanged(ui->cbAvailableCableLength->currentIndex());
    if (diagram)
        diagram->replot();
}

// The index serves only as a guard. The value comes from the current item of the combo box, so
// direct callers must pass the current index.
void DacDoubleSideAnalysisOverview::on_cbAvailableCableLength_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    WriteViewAttribute(ViewDiagramInstancePath(
                           *this, DoubleSideSpecification, instanceId,
                           {QStringLiteral("axes"),
                            Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xBottom),
                            QStringLiteral("maximum")}),
                       ui->cbAvailableCableLength->currentData(Qt::UserRole).toDouble());
}

// Elements are switched off, not removed. Later refreshes ask for active elements only and so no
// longer see them.
void DacDoubleSideAnalysisOverview::on_btnClearDiagram_clicked()
{
    for (const auto &element : DoubleSideActiveElements(entryMonitor->getEntry()))
        element->getManipulationInterface()->setActive(false,
                                                       Bramlet::Notification::AnyUpdatePoint);
}

void DacDoubleSideAnalysisOverview::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    // A further notification must not add a second diagram to the layout.
    if (!repository || diagram)
        return;
    if (!repository->isSpecificationAvailable(DoubleSideSpecification)) {
        MODULE_LOG().warning()
            << "DacDoubleSideAnalysisOverview::onDiagramRepositoryCreated() diagram definition " +
                   DoubleSideSpecification + " is not registered";
        return;
    }
    diagram = CreateViewDiagram(repository, this, DoubleSideSpecification, instanceId, {});
    if (!diagram)
        return;
    ui->verticalLayoutDiagram->addWidget(diagram->getWidget());
    // A length may have been selected before the diagram existed, so its maximum is written again
    // before the replot.
    on_cbAvailableCableLength_currentIndexChanged(ui->cbAvailableCableLength->currentIndex());
    diagram->replot();
}

void DacDoubleSideAnalysisOverview::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
