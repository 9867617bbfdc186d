/*
 * Fills a combo box with the cores of a cable and keeps its selection and the core name attribute
 * in step in both directions. The element name decides at construction whether the cable comes
 * from the device's catalogue or from an opened analysis. Both variants bind the attribute first
 * and then pass their cores to fillCoreNames, which either writes the first entry or restores the
 * stored one. Operator choices go from the combo box to the attribute, and attribute notices come
 * back through selectCoreName. Signals of the combo box are blocked during changes made by the
 * code, so that only an operator's choice is written from the slot.
 */
#include "CableCoreNameSelection.h"

#include "ui_CableCoreNameSelection.h"

#include <Analysis/DacAnalysisContextVisitor.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements {

namespace {

// Defined before the registration that reads it, because objects of one source file are
// initialised in the order of their definition.
const QString cCableCoreSelectionAnalysisId = QStringLiteral("CableCoreNameSelectionAnalysis");

const Shared::Layout::LayoutElementSelfRegistration<CableCoreNameSelection>
    CableCoreNameSelectionRegistration({QStringLiteral("CableCoreNameSelection"),
                                        cCableCoreSelectionAnalysisId});

QString CableCoreText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::CableCoreNameSelection", text);
}

QStringList CableCoreSelectionNames(const CableCoreNameSelection::CoreList &cores)
{
    // Unnamed cores stay in as empty strings, so the list also reflects the number and order of
    // cores when two lists are compared.
    QStringList names;
    for (const auto &core : cores)
        names << core.value(CableNames::Name);
    return names;
}

} // namespace

CableCoreNameSelection::CableCoreNameSelection(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::CableCoreNameSelection>())
    , m_analysis(orientation.elementName == cCableCoreSelectionAnalysisId)
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
{
    ui->setupUi(this);
    updateEnabled();
}

CableCoreNameSelection::~CableCoreNameSelection() = default;

CableCoreNameSelection::CoreList
CableCoreNameSelection::GetCableCoreListFromCable(const CommonDRELM::Entries::Cable::CableV1 &cable)
{
    if (!cable.isValid()) {
        MODULE_LOG().debug()
            << "CableCoreNameSelection::GetCableCoreListFromCable() called with invalid cable";
        return {};
    }
    QVariant cores = cable.variant(CableNames::Cores);
    // The property may hold the list itself or something convertible to it. The conversion changes
    // the variant in place, hence the non-const copy, and a failed one yields an empty list.
    if (cores.userType() == qMetaTypeId<CoreList>())
        return cores.value<CoreList>();
    return cores.convert(qMetaTypeId<CoreList>()) ? cores.value<CoreList>() : CoreList();
}

CableCoreNameSelection::CoreList
CableCoreNameSelection::GetCableCoreListFromCableMonitor(const QString &cableUuid)
{
    using CableV1 = CommonDRELM::Entries::Cable::CableV1;
    // The monitor lives only for this one lookup and gets an empty callback, so later changes of
    // the cable are not reported through it.
    Utilities::DataEntryMonitor monitor{QString()};
    monitor.initializeEntryMonitor(CableV1::Category(), CommonDRELM::StorageEntryName,
                                   Utilities::DataEntryMonitor::Callback());
    const auto element = cableUuid.isEmpty() ? nullptr : monitor.getElement(cableUuid);
    if (!element) {
        MODULE_LOG().debug() << "CableCoreNameSelection::GetCableCoreListFromCableMonitor() "
                                "called with invalid cable uuid="
                             << cableUuid;
        return {};
    }
    const auto cable = CommonDRELM::ParsedElementValue<CableV1>(element);
    return GetCableCoreListFromCable(cable ? *cable : CableV1());
}

void CableCoreNameSelection::initializeUi()
{
    if (m_analysis)
        initializeAnalysis();
    else
        initializeDevice();
}

QString CableCoreNameSelection::currentCablePath() const
{
    return Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "catalog",
                                                "cable", "current");
}

void CableCoreNameSelection::bindCoreName(const QString &path)
{
    // The wrapper is created before the binding is added, because the callback reads the attribute
    // through m_coreName.
    m_coreName =
        std::make_shared<Utilities::AttributeWrapper>(path, Bramlet::Notification::AnyUpdatePoint);
    // The wrapper goes with deferred deletion and may still deliver after the element went. A
    // notice can arrive after a later one: the element follows what the attribute holds by then.
    const QPointer<CableCoreNameSelection> self(this);
    m_bindings->addBinding<QString>(
        [self](const QString &) {
            if (self)
                self->selectCoreName(self->m_coreName->getValue<QString>());
        },
        path);
}

void CableCoreNameSelection::initializeDevice()
{
    // Bound before the first fill, since fillCoreNames writes the chosen core through m_coreName
    // and skips the write while that is null.
    bindCoreName(Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                                      "cable_core_name"));
    const QPointer<CableCoreNameSelection> self(this);
    m_bindings->addBinding<QString>(
        [self](const QString &) {
            if (!self)
                return;
            // A notice can arrive after the element read the attribute: it follows what the
            // attribute holds by then. One that names the cable and cores already listed keeps
            // the operator's choice; changed cores of that cable are listed anew.
            const QString cable = Widgets::Frame::ReadText(self->currentCablePath());
            const CoreList cores = GetCableCoreListFromCableMonitor(cable);
            if (cable != self->m_currentCable ||
                CableCoreSelectionNames(cores) != self->m_currentCoreNames)
                self->onCurrentCableChanged(cable, cores);
        },
        currentCablePath());
    // The first listing is unconditional and does not wait for a notice. It also sets the uuid and
    // names against which the callback above compares.
    const QString cable = Widgets::Frame::ReadText(currentCablePath());
    onCurrentCableChanged(cable, GetCableCoreListFromCableMonitor(cable));
}

void CableCoreNameSelection::initializeAnalysis()
{
    // The visitor must exist first: it supplies the attribute path here and the analysis context
    // in analysisCores.
    m_analysisVisitor = std::make_shared<::Analysis::DacAnalysisContextVisitor>(
        getContext(), getOrientation().entryIdentification);
    bindCoreName(m_analysisVisitor->getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("cable_core_name")));
    CoreList cores;
    if (analysisCores(cores))
        fillCoreNames(cores, true);
}

bool CableCoreNameSelection::analysisCores(CoreList &cores) const
{
    // On false the passed list is left untouched, so callers must check the result before they use
    // it.
    const auto context = m_analysisVisitor ? m_analysisVisitor->getAnalysisContext() : nullptr;
    if (!context)
        return false;
    const ::Analysis::DacTestContent content = context->getTestContent();
    if (content.getContentTypes().contains(::Analysis::DacTestContent::Cable))
        return false;
    cores = GetCableCoreListFromCable(content.getCable());
    return true;
}

void CableCoreNameSelection::onCurrentCableChanged(const QString &cableUuid, const CoreList &cores)
{
    // The uuid and names are stored before the fill, so that a further notice about the same cable
    // and cores is recognised and does not reset the choice.
    m_currentCable = cableUuid;
    m_currentCoreNames = CableCoreSelectionNames(cores);
    fillCoreNames(cores, true);
}

// With chooseFirst the first entry is selected and written to the attribute, as for a new cable.
// Without it the attribute is only read and its core selected again, as after a language change.
void CableCoreNameSelection::fillCoreNames(const CoreList &cores, const bool &chooseFirst)
{
    {
        // Clearing the box and adding its first entry both change the current index; unblocked,
        // the slot would overwrite the attribute with these passing values.
        const QSignalBlocker blocker(ui->cbCoreNames);
        ui->cbCoreNames->clear();
        // The entry for all cores carries an empty name as data and comes first, so it is also the
        // default for an analysis. With exactly one core it would add no choice.
        if (m_analysis && cores.size() != 1)
            ui->cbCoreNames->addItem(CableCoreText("All"), QString());
        // Counts every core, named or not, so a substitute name shows the position: cores "A", ""
        // and "C" are listed as "A", "L2" and "C". The visible text is translated, but the data
        // stays "L2" in every language.
        int number = 1;
        for (const auto &core : cores) {
            const QString name = core.value(CableNames::Name);
            if (name.isEmpty())
                ui->cbCoreNames->addItem(CableCoreText("L%1").arg(number),
                                         QStringLiteral("L%1").arg(number));
            else
                ui->cbCoreNames->addItem(name, name);
            ++number;
        }
        updateEnabled();
    }
    if (chooseFirst) {
        {
            // Written once below: two writes of the same value could land in either order
            // with a later one made elsewhere.
            const QSignalBlocker blocker(ui->cbCoreNames);
            ui->cbCoreNames->setCurrentIndex(ui->cbCoreNames->count() > 0 ? 0 : -1);
        }
        // For an empty box the current data is invalid and an empty name is written, which clears
        // the core of the previous cable.
        if (m_coreName)
            m_coreName->setValue<QString>(ui->cbCoreNames->currentData().toString());
    } else if (m_coreName) {
        // An attribute without a valid value is treated as the empty name. That selects the entry
        // for all cores where there is one and otherwise leaves nothing selected.
        selectCoreName(m_coreName->isValid() ? m_coreName->getValue<QString>() : QString());
    }
}

void CableCoreNameSelection::selectCoreName(const QString &coreName)
{
    // Blocked because the name came from the attribute and must not be written back to it. A name
    // that is not listed gives index -1 and so clears the selection.
    const QSignalBlocker blocker(ui->cbCoreNames);
    ui->cbCoreNames->setCurrentIndex(ui->cbCoreNames->findData(
        coreName, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CableCoreNameSelection::updateEnabled()
{
    // Depends on the entry count, so it has to run again after each refill as well as after a
    // change of the flag.
    ui->cbCoreNames->setEnabled(ui->cbCoreNames->count() > 1 && m_selectionEnabled);
}

void CableCoreNameSelection::onCableCoreNameSelectionEnabled(bool enable)
{
    m_selectionEnabled = enable;
    updateEnabled();
}

void CableCoreNameSelection::on_cbCoreNames_currentIndexChanged(int index)
{
    // Index -1 means that nothing is selected and is not written; the attribute keeps its name.
    if (index >= 0 && m_coreName)
        m_coreName->setValue<QString>(ui->cbCoreNames->currentData().toString());
}

void CableCoreNameSelection::retranslateUi()
{
    ui->retranslateUi(this);
    // The entries contain translated texts and are therefore built anew, with the stored core
    // kept. The visitor is checked because a translation may come before initializeUi.
    if (m_analysis) {
        CoreList cores;
        if (m_analysisVisitor && analysisCores(cores))
            fillCoreNames(cores, false);
    } else {
        fillCoreNames(
            GetCableCoreListFromCableMonitor(Widgets::Frame::ReadText(currentCablePath())), false);
    }
}

} // namespace LayoutElements
