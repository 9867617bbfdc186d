#include "DacVlfVoltageOverTimeDiagram.h"

#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Saturation.h>

#include <Analysis/utils/ShotSignalUtilities.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QVBoxLayout>

#include <qwt_symbol.h>

namespace ResultNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;

namespace LayoutElements::Diagrams {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacVlfVoltageOverTimeDiagram>
    VlfVoltageOverTimeRegistration({QStringLiteral("DacVlfVoltageOverTimeDiagram")});

OverTimeDiagramForm::Placeholders VlfVoltageOverTimePlaceholders()
{
    const QString type = QStringLiteral("%VLF_VOLTAGE_OVER_TIME_TYPE%");
    const QString style = QStringLiteral("%VLF_SYMBOL_STYLE%");
    const QString width = QStringLiteral("%VLF_VOLTAGE_OVER_TIME_SYMBOL_WIDTH%");
    return {{{type, QStringLiteral("_detailed")},
             {style, Shared::Diagrams::ConvertSymbolStyleToString(QwtSymbol::NoSymbol)},
             {width, QStringLiteral("4.0")}},
            {{type, QStringLiteral("_overview")},
             {style, Shared::Diagrams::ConvertSymbolStyleToString(QwtSymbol::Ellipse)},
             {width, QStringLiteral("6.0")}}};
}

} // namespace

DacVlfVoltageOverTimeDiagram::DacVlfVoltageOverTimeDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<OverTimeDiagramForm>())
    , diagramMonitor(DacUtils::MakeDeletedLater<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("DacVlfVoltageOverTimeDiagram")))
    , resultMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    ui->setupUi(this, QStringLiteral("DacVlfVoltageOverTimeDiagram"), true);
    retranslateUi();
    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacVlfVoltageOverTimeDiagram::createDiagrams);
    diagramMonitor->initializeDiagramRepositoryMonitor(getContext());
}

DacVlfVoltageOverTimeDiagram::~DacVlfVoltageOverTimeDiagram() = default;

void DacVlfVoltageOverTimeDiagram::initializeUi()
{
    saturation = new Widgets::Saturation(getContext(), {}, Qt::Vertical, nullptr);
    saturation->setObjectName(QStringLiteral("saturation"));
    saturation->setColorThresholds(
        {{90.0, QColor(QStringLiteral("#ff00388c"))}, {100.0, QColor(235, 84, 58, 255)}});
    ui->verticalLayoutSaturation->addWidget(saturation);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacVlfVoltageOverTimeDiagram::onNewDacResult);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacVlfVoltageOverTimeDiagram::onNewDacResult);
    resultMonitor->initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                          getDeviceIdentification(), {});
}

void DacVlfVoltageOverTimeDiagram::retranslateUi()
{
    if (ui)
        ui->retranslateUi("LayoutElements::Diagrams::DacVlfVoltageOverTimeDiagram");
}

void DacVlfVoltageOverTimeDiagram::createDiagrams(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    ui->createDiagrams(this, *diagramMonitor, status, QStringLiteral("DrelmDacVlfVoltageOverTime"),
                       VlfVoltageOverTimePlaceholders(), detailedDiagram, overviewDiagram);
}

void DacVlfVoltageOverTimeDiagram::onNewDacResult(QString resultUuid)
{
    const auto result = CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::DacResultV1>(
        resultMonitor->getElement(resultUuid));
    const QString shotUuid = result ? result->value(ResultNames::ShotDataRef) : QString();
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                                 "selected_dac_shot_uuid"),
            shotUuid, Bramlet::Notification::AnyUpdatePoint);
    displayResultInformation(result);
}

void DacVlfVoltageOverTimeDiagram::displayResultInformation(
    const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result)
{
    if (!result)
        return;
    const CommonDRELM::Entries::Test::ShotV1 shot =
        loadShot(result->value(ResultNames::ShotDataRef));
    const QVector<int> zeroCrossings = result->zeroCrossings();
    if (zeroCrossings.size() >= 2) {
        if (saturation)
            saturation->setValue(::Analysis::utils::SignalSaturation(
                shot, quint64(std::max(0, zeroCrossings.first())),
                quint64(std::max(0, zeroCrossings.last())),
                CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd));
        return;
    }
    MODULE_LOG().warning()
        << QStringLiteral("DacVlfVoltageOverTimeDiagram::displayResultInformation() invalid data "
                          "zerocrossings=%1")
               .arg(zeroCrossings.size());
    if (saturation)
        saturation->setValue(0.0);
}

CommonDRELM::Entries::Test::ShotV1
DacVlfVoltageOverTimeDiagram::loadShot(const QString &shotUuid) const
{
    return Measurement::DacSimpleMeasurementMode::LoadShot(
        Widgets::Frame::ReadText(Widgets::Frame::getDeviceContextPath(
            *this, Shared::GuiContexts::Modules, "catalog", "shot", "entry")),
        shotUuid);
}

} // namespace LayoutElements::Diagrams
