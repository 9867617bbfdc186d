/*
 * Shows the TDR calibrations of a cable as a list with property fields and a diagram. Two
 * independent paths meet here: initialisation reads the cable and waits for its calibration
 * elements, while the monitor reports the repository from which the diagram is created. Listing
 * the elements makes one item current, and that selection drives the rest: it publishes the uuid,
 * rebuilds the calibration fields and sets the length axis. The diagram is tied to the selection
 * through the attribute path given to it as a placeholder, and to the axis settings through the
 * shared instance id.
 */
#include "DacCableTdrCalibrations.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"
#include "ui_DacCableTdrCalibrations.h"

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>
#include <Shared/ScaleTransform.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QUuid>

#include <algorithm>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
namespace TdrCalibrationNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;
namespace TdrSampleNames = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;

namespace LayoutElements::Analysis {

namespace {

// Nothing refers to this constant by name; it is there for its constructor, which runs during
// static initialisation and ties the identifier to the class.
const Shared::Layout::LayoutElementSelfRegistration<DacCableTdrCalibrations>
    TdrCalibrationsRegistration({QString::fromLatin1(ViewIdentifiers::DacCableTdrCalibrations)});

const char TdrCalibrationsContext[] = "LayoutElements::Analysis::DacCableTdrCalibrations";
const QString TdrCalibrationsSpecification = QStringLiteral("DrelmAnalysisTdrCalibrationDiagram");
constexpr int TdrCalibrationDateRole = Qt::UserRole;
constexpr int TdrCalibrationUuidRole = Qt::UserRole + 1;

// Falls back to the default locale when there is no application object or its property is unset,
// since an invalid variant does not convert.
QLocale TdrCalibrationsLocale()
{
    const QVariant language = qApp ? qApp->property("current_language") : QVariant();
    return language.canConvert<QLocale>() ? language.value<QLocale>() : QLocale();
}

// The object name matters beyond display: the selection handler finds the fields it has to remove
// by it. A null widget is skipped, so a property without a display widget just leaves no field.
void AppendTdrPropertyWidget(QLayout *layout, CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                             const QString &objectName)
{
    if (!widget)
        return;
    widget->setObjectName(objectName);
    layout->addWidget(widget);
}

// The read-only field that the widgets registered for the entry's type give.
CommonDRELM::DataEntryPropertyDisplayWidget *
TdrEntryPropertyWidget(const CommonDRELM::DataEntry::ReaderPtr &reader,
                       const CommonDRELM::DataEntryConstPtr &entry, const QString &text,
                       const QString &propertyName, QWidget *parent)
{
    return CommonDRELM::DataEntryRegisterFactorySingleton::getInstance()
        ->createNestedPropertyDisplayWidget(reader, entry, text, {propertyName}, true, parent);
}

} // namespace

// The instance id is made once per element, so that several elements showing the same
// specification keep separate diagram settings.
DacCableTdrCalibrations::DacCableTdrCalibrations(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , instanceId(QUuid::createUuid().toString())
    , ui(std::make_unique<Ui::DacCableTdrCalibrations>())
    , diagramMonitor(MakeViewDiagramMonitor(QStringLiteral("DacCableTdrCalibrations")))
{
    // Besides building the form, setupUi() connects the on_lwTdrCalibrations_... slots by their
    // names; renaming a slot or the list would silently break the connection.
    ui->setupUi(this);
    ui->wDiagram->hide();
    // Without an analysis context the element stays empty.
    if (!hasAnalysisContext())
        return;
    // Started last because a repository that already exists is reported during this call, and the
    // handler needs the form and the instance id.
    StartViewDiagramMonitor(diagramMonitor, this,
                            &DacCableTdrCalibrations::onDiagramRepositoryCreated);
}

DacCableTdrCalibrations::~DacCableTdrCalibrations() = default;

void DacCableTdrCalibrations::initializeUi()
{
    // An empty expression matches every object name, so the cable's fields and the calibration's
    // fields both go before new ones are added. Detaching them also takes them out of the layout
    // at once, although deletion comes later.
    DeleteViewChildrenLater<CommonDRELM::DataEntryPropertyDisplayWidget>(this,
                                                                         QRegularExpression());
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    if (content.isMissing(::Analysis::DacTestContent::Cable))
        return;
    const auto cable =
        std::make_shared<const CommonDRELM::Entries::Cable::CableV1>(content.getCable());
    for (const QString &property : {CableNames::Length.name(), CableNames::Velocity.name()})
        AppendTdrPropertyWidget(
            ui->verticalLayoutCalibrationInformation,
            TdrEntryPropertyWidget(getContext(), cable, QString(), property, this), property);
    // Must be stored before the calibrations are listed: listing selects an item, and the axis
    // range computed for it uses this velocity.
    cableVelocity = cable->value(CableNames::Velocity);
    if (content.isMissing(::Analysis::DacTestContent::CableTdrCalibration))
        return;
    // The file's calibration entries may still load: the list is busy until they are there.
    const QStringList uuids = cable->value(CableNames::TdrCalibrationRef);
    // Each wait remembers its own round by value. If a second initialisation starts while round 1
    // is waiting, listRound becomes 2 and the callback of round 1 returns without touching the
    // list.
    const int round = ++listRound;
    ui->lwTdrCalibrations->setEnabled(false);
    ui->lwTdrCalibrations->setCursor(Qt::BusyCursor);
    analysis->awaitTdrCalibrationElements(this, uuids,
                                          [this, uuids, round](const QList<ElementPtr> &elements) {
                                              // A later initialisation lists them itself.
                                              if (round != listRound)
                                                  return;
                                              ui->lwTdrCalibrations->unsetCursor();
                                              ui->lwTdrCalibrations->setEnabled(true);
                                              listCalibrations(uuids, elements);
                                          });
}

// The two lists run in parallel: the element at an index belongs to the uuid at that index. A null
// element, or an index past the end of the elements, skips that uuid.
void DacCableTdrCalibrations::listCalibrations(const QStringList &uuids,
                                               const QList<ElementPtr> &elements)
{
    const QLocale locale = TdrCalibrationsLocale();
    QList<QPair<QDateTime, QListWidgetItem *>> added;
    for (int index = 0; index < uuids.size(); ++index) {
        const QString &uuid = uuids.at(index);
        const ElementPtr element = elements.value(index);
        if (!element)
            continue;
        // Stored before the item can become current, because the selection handler looks the
        // calibration up by its uuid.
        calibrations.insert(uuid, ::Analysis::DacAnalysisContext::TdrCalibrationOf(element));
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(
            qint64(element->getQueryInterface()->getTimestamp()), Qt::LocalTime);
        const QString text = stamp.toString(locale.dateFormat(QLocale::LongFormat)) +
                             QLatin1Char(' ') +
                             stamp.toString(locale.timeFormat(QLocale::ShortFormat));
        auto *item = new QListWidgetItem(
            QIcon(QStringLiteral(":/Pellwick/Resources/calibration.png")),
            QCoreApplication::translate(TdrCalibrationsContext, "%1").arg(text));
        // This role holds the formatted text, not a date value; the order below is taken from the
        // stamps kept beside the items.
        item->setData(TdrCalibrationDateRole, text);
        item->setData(TdrCalibrationUuidRole, uuid);
        ui->lwTdrCalibrations->addItem(item);
        added.append({stamp, item});
    }
    if (added.isEmpty())
        return;
    // Sorts only the helper list, not the rows. The sort is stable, so with equal stamps the later
    // reference wins: for 10:00, 12:00 and 12:00 the third item is selected.
    std::stable_sort(added.begin(), added.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    // Triggers the current item handler, which publishes the uuid and fills in the fields and the
    // axis.
    ui->lwTdrCalibrations->setCurrentItem(added.last().second);
}

void DacCableTdrCalibrations::on_lwTdrCalibrations_currentItemChanged(QListWidgetItem *current,
                                                                      QListWidgetItem *)
{
    // Matches the two fields added below, tdrGain and tdrSaturation. The cable's fields carry
    // their property names instead, so that they can stay while the selection changes.
    DeleteViewChildrenLater<CommonDRELM::DataEntryPropertyDisplayWidget>(
        this, QRegularExpression(QStringLiteral("^tdr")));
    ui->wDiagram->setVisible(current != nullptr);
    // Without a current item the diagram is already hidden, and an empty string replaces the
    // published uuid so that no old selection remains.
    if (!current) {
        WriteViewAttribute(selectedCalibrationPath(), QString());
        return;
    }
    const QString uuid = current->data(TdrCalibrationUuidRole).toString();
    WriteViewAttribute(selectedCalibrationPath(), uuid);
    const auto calibration = calibrations.value(uuid);
    if (!calibration)
        return;
    AppendTdrPropertyWidget(ui->verticalLayoutCalibrationInformation,
                            TdrEntryPropertyWidget(getContext(), calibration, uuid,
                                                   TdrCalibrationNames::Gain.name(), this),
                            QStringLiteral("tdrGain"));
    AppendTdrPropertyWidget(ui->verticalLayoutCalibrationInformation,
                            TdrEntryPropertyWidget(getContext(), calibration, uuid,
                                                   TdrCalibrationNames::Saturation.name(), this),
                            QStringLiteral("tdrSaturation"));
    updateDiagramAxes(calibration);
}

// Clicking the item that is already current emits no change signal, so the range is applied again
// from here. This also serves a selection made before the diagram existed, for which the axis
// update returned early.
void DacCableTdrCalibrations::on_lwTdrCalibrations_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    if (const auto calibration = calibrations.value(item->data(TdrCalibrationUuidRole).toString()))
        updateDiagramAxes(calibration);
}

void DacCableTdrCalibrations::updateDiagramAxes(
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration)
{
    // A zoomed length axis is the operator's and stays.
    if (!calibration || !diagram || diagram->queryToolProviders(1, QVariant(int(QwtPlot::xTop))))
        return;
    CommonDRELM::DataEntryProperty count;
    if (!calibration->findNestedProperty(
            {TdrCalibrationNames::CalibrationData.key(), TdrSampleNames::Count.key()}, count))
        return;
    // A count that is not a number, or a sample rate of zero, leaves the axis as it is; the rate
    // is a divisor below.
    bool converts = false;
    const quint64 samples = count.getValue().toULongLong(&converts);
    const double sampleRate = calibration->sampleRate();
    if (!converts || sampleRate == 0.0)
        return;
    // The first argument grows with the velocity and shrinks with the sample rate: a velocity of
    // 200 and a rate of 100000000 give 200 * 500000 / 100000000 = 1.0.
    const Shared::ScaleTransform transform(cableVelocity * 500000.0 / sampleRate, -50.0);
    // The specification and instance id must equal those used to create the diagram, otherwise the
    // limits land in the settings of another instance.
    const auto axisPath = [this](const QString &limit) {
        return ViewDiagramInstancePath(
            *this, TdrCalibrationsSpecification, instanceId,
            {QStringLiteral("axes"),
             Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xTop), limit});
    };
    // Both limits go through the same transform, sample 0 for the minimum and the sample count for
    // the maximum, so they share scale and offset.
    WriteViewAttribute(axisPath(QStringLiteral("minimum")), transform.transform(0.0));
    WriteViewAttribute(axisPath(QStringLiteral("maximum")), transform.transform(double(samples)));
}

// Used both for writing the selection and as the diagram's placeholder, which keeps the two on the
// same attribute.
QString DacCableTdrCalibrations::selectedCalibrationPath() const
{
    return getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                           "selected_tdr_calibration_uuid");
}

void DacCableTdrCalibrations::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The status may be reported more than once; the first diagram created is kept and later
    // reports are ignored.
    const auto repository = ViewDiagramRepository(diagramMonitor, status);
    if (!repository || diagram)
        return;
    if (!repository->isSpecificationAvailable(TdrCalibrationsSpecification)) {
        MODULE_LOG().warning() << "Diagram definition " + TdrCalibrationsSpecification +
                                      " is not registered";
        return;
    }
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%CURRENTTDRCALIBRATIONUUIDPATH%"), selectedCalibrationPath()},
        {QStringLiteral("%TESTUUID%"), getAnalysisContext()->getTestInformation().getTestUuid()}};
    // A failed creation leaves the member null, so a later report of a created repository tries
    // again.
    diagram =
        CreateViewDiagram(repository, this, TdrCalibrationsSpecification, instanceId, placeholders);
    if (diagram)
        ui->verticalLayoutCalibrationDiagram->addWidget(diagram->getWidget());
}

void DacCableTdrCalibrations::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
