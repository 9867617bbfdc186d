#include "CableTopologyWidget.h"

#include "CableCoreWidget.h"
#include "ui_CableTopologyWidget.h"

#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>

#include <Shared/Logging/Log.h>

#include <QFormLayout>

namespace LayoutElements::Analysis::Widgets {

namespace {

namespace TopologyNames = CommonDRELM::Entries::Cable::CablePropertyNames;
using CommonDRELM::Entries::Cable::CableCoreV1;

} // namespace

CableTopologyWidget::CableTopologyWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
    QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , ::Analysis::DacAnalysisContextVisitor(reader, analysisName)
    , ui(std::make_unique<::Analysis::Widgets::Ui::CableTopologyWidget>())
{
    ui->setupUi(this);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged,
            this, &CableTopologyWidget::onCurrentCableCoreNameChanged);
    onCurrentCableCoreNameChanged();
}

CableTopologyWidget::~CableTopologyWidget() = default;

void CableTopologyWidget::retranslateUi()
{
    ui->retranslateUi(this);
}

void CableTopologyWidget::onCurrentCableCoreNameChanged()
{
    // The rows go later: a row's own signal may be what runs this.
    while (ui->layoutCores->rowCount() > 0) {
        const QFormLayout::TakeRowResult row = ui->layoutCores->takeRow(0);
        for (QLayoutItem *item : {row.labelItem, row.fieldItem}) {
            if (QWidget *widget = item ? item->widget() : nullptr) {
                widget->setParent(nullptr);
                widget->deleteLater();
            }
            delete item;
        }
    }
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    if (content.isMissing(::Analysis::DacTestContent::Cable))
        return;
    const QString current = getCurrentCableCoreName();
    const CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
    const double length = cable.value(TopologyNames::Length);
    for (const CableCoreV1 &core : cable.value(TopologyNames::Cores)) {
        const QString name = core.value(TopologyNames::Name);
        if (!current.isEmpty() && current != name)
            continue;
        auto *coreWidget = new CableCoreWidget(getContext(), core, length, this, true);
        connect(coreWidget, &CableCoreWidget::cableCoreChanged, this,
                &CableTopologyWidget::onCableCoreChanged);
        ui->layoutCores->addRow(name, coreWidget);
    }
}

void CableTopologyWidget::onCableCoreChanged(CommonDRELM::Entries::Cable::CableCoreV1 cableCore)
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const ::Analysis::DacTestContent content = analysis->getTestContent();
    if (content.isMissing(::Analysis::DacTestContent::Cable)) {
        MODULE_LOG().debug() << "CableTopologyWidget::onCableCoreChanged() current test contains "
                                "no cable, aborting update";
        return;
    }
    const QString name = cableCore.value(TopologyNames::Name);
    CommonDRELM::Entries::Cable::CableV1 cable = content.getCable();
    QList<CableCoreV1> cores = cable.value(TopologyNames::Cores);
    const auto core = std::find_if(cores.begin(), cores.end(), [&name](const CableCoreV1 &core) {
        return core.value(TopologyNames::Name) == name;
    });
    if (core == cores.end())
        return;
    core->setVariant(TopologyNames::Joints, cableCore.variant(TopologyNames::Joints));
    const auto element = content.getCableElement();
    if (!element) {
        MODULE_LOG().debug()
            << "CableTopologyWidget::onCableCoreChanged() could not get the cable element";
        return;
    }
    cable.setValue(TopologyNames::Cores, cores);
    element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, QVariant::fromValue(cable),
        CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
}

} // namespace LayoutElements::Analysis::Widgets
