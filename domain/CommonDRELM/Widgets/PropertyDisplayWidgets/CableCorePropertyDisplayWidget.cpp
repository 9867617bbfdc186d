/*
 * Edits the joints of a cable's cores, with one table per phase L1, L2 and L3 on stacked pages.
 * The topology decides which phases are required, and the cable length bounds the joint offsets;
 * both arrive through handlePropertyInContextChanged(). An edit in a table goes to
 * onJointConfigurationChanged(), which writes it into one core or, when synchronised, into all of
 * them, and emits the whole core list. In the other direction, onValueChange() spreads the stored
 * cores over the tables. Pages, buttons and tables must exist before the topology is applied, an
 * order the constructor keeps.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/CableCorePropertyDisplayWidget.h"

#include "ui_CableCorePropertyDisplayWidget.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QSignalBlocker>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

namespace CoreNames = Entries::Cable::CablePropertyNames;
using Entries::Cable::CableCoreV1;
using Entries::Cable::CableJointV1;

// A topology without an entry yields an empty list, so loops over the required phases then do
// nothing.
const QMap<int, QStringList> RequiredPhasesByTopology{
    {1, {QStringLiteral("L1")}},
    {2, {QStringLiteral("L1")}},
    {3, {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}},
    {4, {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}},
};

// Used both for laying out the columns and for naming the cell of an invalid offset, so the two
// cannot drift apart.
const QMap<QString, int> JointColumnByPropertyName{
    {CoreNames::Index.key(), 0},
    {CoreNames::Offset.key(), 1},
    {CoreNames::DateOfManufacture.key(), 2},
    {CoreNames::Material.key(), 3},
    {CoreNames::Comment.key(), 4},
};

// Dynamic property that ties a phase button to its page: both carry the same phase name, and
// onButtonClicked() matches them by it.
const char *const CoreNameProperty = "core_name";

QString CoreName(const CableCoreV1 &core)
{
    return core.value(CoreNames::Name);
}

QList<CableJointV1> CoreJoints(const QVariant &value)
{
    return value.value<QList<CableJointV1>>();
}

// Compares joints pairwise by position, so the same joints in another order count as different.
// The size check comes first because the loop indexes both lists.
bool SameCoreJoints(const QList<CableJointV1> &first, const QList<CableJointV1> &second)
{
    if (first.size() != second.size())
        return false;
    for (int i = 0; i < first.size(); ++i)
        for (const QString &name : first.at(i).getPropertyNames())
            if (first.at(i).get(name) != second.at(i).get(name))
                return false;
    return true;
}

} // namespace

CableCorePropertyDisplayWidget::CableCorePropertyDisplayWidget(
    const DataEntryProperty &property, const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const bool &readOnly, QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , Utilities::GuiContextVisitor(reader)
    , m_ui(new Ui::CableCorePropertyDisplayWidget)
{
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    showPropertyText();
    // The pages need their names before the first button click is emitted below, as the page is
    // found by name.
    m_ui->pageL1->setProperty(CoreNameProperty, QStringLiteral("L1"));
    m_ui->pageL2->setProperty(CoreNameProperty, QStringLiteral("L2"));
    m_ui->pageL3->setProperty(CoreNameProperty, QStringLiteral("L3"));

    auto lengthConverter = std::make_shared<Utilities::Conversion::NamedConverter>(
        reader, QStringLiteral("DrelmCableLengthConversion"),
        [] { return qApp->property("current_language").value<QLocale>(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    lengthConverter->setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    lengthConverter->setParsingOption(QStringLiteral("allowValueOnly"));

    FormattedMultiListPropertyDisplayWidget::MultiListPropertyContainer index;
    index.propertyName = CoreNames::Index.name();
    index.columnIndex = JointColumnByPropertyName.value(index.propertyName);
    index.editMode = 1;
    index.hidden = true;
    // A joint without an index is numbered by its table's count when its row is drawn.
    index.textFunction = [this](const QString &name, QVariant &value, QWidget *table) {
        if (name == CoreNames::Index.name() && (!value.isValid() || value.toULongLong() == 0)) {
            for (FormattedMultiListPropertyDisplayWidget *list : qAsConst(m_phaseLists)) {
                if (list == table) {
                    // The number is also written back through the reference, so the caller's value
                    // agrees with the returned text.
                    value = list->getNumberOfListElements();
                    return QString::number(value.toInt());
                }
            }
        }
        return value.toString();
    };
    Columns columns{index};
    for (const QString &name : {CoreNames::Offset.key(), CoreNames::DateOfManufacture.key(),
                                CoreNames::Material.key(), CoreNames::Comment.key()}) {
        FormattedMultiListPropertyDisplayWidget::MultiListPropertyContainer column;
        column.propertyName = name;
        column.columnIndex = JointColumnByPropertyName.value(column.propertyName);
        // Only the offset is a length; the other columns get no converter.
        if (column.propertyName == CoreNames::Offset.name())
            column.converter = lengthConverter;
        columns.append(column);
    }

    initializePhase(m_ui->btnL1, m_ui->verticalLayoutPageL1, QStringLiteral("L1"), columns);
    initializePhase(m_ui->btnL2, m_ui->verticalLayoutPageL2, QStringLiteral("L2"), columns);
    initializePhase(m_ui->btnL3, m_ui->verticalLayoutPageL3, QStringLiteral("L3"), columns);
    // The cable hands in its topology next: stored cores are not cut down to the one core of
    // the topology assumed until then.
    refreshUiForTopologyType(currentCores().isEmpty());
    // Emitted from the button and not called as a function, because onButtonClicked() identifies
    // the phase through sender(). It checks L1 and brings its page to the front.
    Q_EMIT m_ui->btnL1->clicked(true);
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &CableCorePropertyDisplayWidget::onValueChange);
    // Runs onValueChange(), connected just above, to fill the tables with the stored joints.
    Q_EMIT valueUpdateRequested();
}

CableCorePropertyDisplayWidget::~CableCorePropertyDisplayWidget()
{
    // The tables go with the pages after this object's own parts.
    for (FormattedMultiListPropertyDisplayWidget *list : qAsConst(m_phaseLists))
        disconnect(list, nullptr, this, nullptr);
    delete m_ui;
}

// Asks only the tables of the required phases: with topology 1, an invalid joint left in the L2
// table does not count. A topology without required phases is valid.
bool CableCorePropertyDisplayWidget::hasValidValue() const
{
    for (const QString &phase : RequiredPhasesByTopology.value(m_topology)) {
        const FormattedMultiListPropertyDisplayWidget *list = m_phaseLists.value(phase);
        if (list && !list->hasValidValue())
            return false;
    }
    return true;
}

void CableCorePropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    showPropertyText();
}

void CableCorePropertyDisplayWidget::handlePropertyInContextChanged(const QString &propertyName,
                                                                    const QVariant &newValue)
{
    if (propertyName == CoreNames::Topology.name()) {
        // The mode id is converted to the topology number that the phase map uses. A result of 0
        // keeps the previous topology and its display.
        const int topology =
            int(DAC::utils::ConvertModeIdToDacCableTopology(newValue.toULongLong()));
        if (topology == 0)
            return;
        m_topology = topology;
        refreshUiForTopologyType();
    } else if (propertyName == CoreNames::Length.name()) {
        // The offset check captures this object and not the length, so its next run uses the new
        // value.
        m_length = newValue.toDouble();
    }
}

void CableCorePropertyDisplayWidget::onButtonClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    // Makes the buttons exclusive by hand. setChecked() does not emit clicked(), so this slot is
    // not entered again.
    for (QPushButton *button : m_ui->wPhaseSelection->findChildren<QPushButton *>())
        button->setChecked(button == clicked);
    const QVariant name = clicked->property(CoreNameProperty);
    for (QWidget *page : m_ui->swCorePages->findChildren<QWidget *>()) {
        if (page->property(CoreNameProperty) == name) {
            m_ui->swCorePages->setCurrentWidget(page);
            return;
        }
    }
}

// Cores are matched to tables by name, not by position; a core whose name has no table is passed
// over. The phase selection comes last, as it depends on whether the cores agree.
void CableCorePropertyDisplayWidget::onValueChange()
{
    for (const CableCoreV1 &core : currentCores()) {
        if (FormattedMultiListPropertyDisplayWidget *list = m_phaseLists.value(CoreName(core)))
            list->setPropertyValue(core.variant(CoreNames::Joints));
    }
    showPhaseSelection();
}

// The sender's table already holds the value, so only the others are given it. Missing cores are
// added before writing: with topology 3 and only L1 stored, an edit in L2 first gets cores for L2
// and L3 and then finds its target.
void CableCorePropertyDisplayWidget::onJointConfigurationChanged(
    FormattedMultiListPropertyDisplayWidget *sender, const QString &phaseName,
    const QVariant &value)
{
    const bool synchronised = m_ui->chkSynchronizeAllPhases->isChecked();
    if (synchronised) {
        for (FormattedMultiListPropertyDisplayWidget *list : qAsConst(m_phaseLists)) {
            if (list != sender)
                list->setPropertyValue(value);
        }
    }
    QList<CableCoreV1> cores = checkForRequiredCableCores(currentCores());
    for (CableCoreV1 &core : cores) {
        if (!synchronised && CoreName(core) != phaseName)
            continue;
        core.setVariant(CoreNames::Joints, value);
        // A phase name stands for one core, so the search ends once it is written.
        if (!synchronised)
            break;
    }
    Q_EMIT valueChanged(QVariant::fromValue(cores));
}

// Connected by name to clicked(), which setChecked() does not emit, so only a user's click copies
// joints between tables. The phase whose button is checked is the source, with L1 if none is:
// ticking the box while L2 is selected gives the L1 and L3 tables the joints of L2.
void CableCorePropertyDisplayWidget::on_chkSynchronizeAllPhases_clicked(bool checked)
{
    m_ui->wPhaseSelection->setVisible(!checked);
    if (!checked)
        return;
    QString source = QStringLiteral("L1");
    for (QPushButton *button : m_ui->wPhaseSelection->findChildren<QPushButton *>()) {
        if (button->isChecked()) {
            source = button->property(CoreNameProperty).toString();
            break;
        }
    }
    const FormattedMultiListPropertyDisplayWidget *sourceList = m_phaseLists.value(source);
    if (!sourceList)
        return;
    const QVariant joints = sourceList->getPropertyValue();
    for (FormattedMultiListPropertyDisplayWidget *list : qAsConst(m_phaseLists)) {
        if (list != sourceList)
            list->setPropertyValue(joints);
    }
}

bool CableCorePropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                             const bool &state)
{
    if (flag == ReadOnly) {
        m_ui->chkSynchronizeAllPhases->setEnabled(!state);
        // The new state is handed over directly, so the result does not depend on when the stored
        // flag changes.
        showPhaseSelection(state);
    }
    for (const QString &phase : RequiredPhasesByTopology.value(m_topology)) {
        if (FormattedMultiListPropertyDisplayWidget *list = m_phaseLists.value(phase))
            list->setDisplayFlag(flag, state);
    }
    return true;
}

// Fits a core list to the topology. Required cores are kept in their order with their joints, the
// rest are dropped, and missing ones follow with just a name. For topology 1, L1, L2 and L3 shrink
// to L1; for topology 3, a lone L1 grows to L1, L2 and L3. A list that already has the required
// number of cores is returned unchanged.
QList<CableCoreV1>
CableCorePropertyDisplayWidget::checkForRequiredCableCores(const QList<CableCoreV1> &cores) const
{
    const QStringList required = RequiredPhasesByTopology.value(m_topology);
    if (cores.size() == required.size())
        return cores;
    QList<CableCoreV1> result;
    QStringList kept;
    for (const CableCoreV1 &core : cores) {
        if (required.contains(CoreName(core))) {
            result.append(core);
            kept.append(CoreName(core));
        }
    }
    for (const QString &name : required) {
        if (kept.contains(name))
            continue;
        CableCoreV1 core;
        core.setValue(CoreNames::Name, name);
        result.append(core);
    }
    return result;
}

// Builds the joint table of one phase and wires it to its button and page. The table works on
// generic entries, so it is given functions that turn the property value into entries and back,
// and one that checks the offsets. Returns false, having created nothing, if an argument is
// missing.
bool CableCorePropertyDisplayWidget::initializePhase(QPushButton *button, QLayout *layout,
                                                     const QString &name, Columns columns)
{
    if (!button || !layout || name.isEmpty())
        return false;
    button->setProperty(CoreNameProperty, name);
    connect(button, &QPushButton::clicked, this, &CableCorePropertyDisplayWidget::onButtonClicked);
    auto *list = new FormattedMultiListPropertyDisplayWidget(
        CableCoreV1().getProperty(CoreNames::Joints.name()), CableJointV1(),
        getDisplayFlag(ReadOnly),
        [](const QVariant &value) {
            QList<DataEntry> entries;
            for (const CableJointV1 &joint : CoreJoints(value))
                entries.append(joint);
            return entries;
        },
        [](const QList<DataEntry> &entries) {
            QList<CableJointV1> joints;
            for (const DataEntry &entry : entries) {
                // The entries come back as the general type, so a typed joint is rebuilt by
                // copying each property.
                CableJointV1 joint;
                for (const QString &property : entry.getPropertyNames())
                    joint.set(property, entry.get(property));
                joints.append(joint);
            }
            return QVariant::fromValue(joints);
        },
        [this](const QVariant &value, FormattedMultiListPropertyDisplayWidget::Cells &invalid) {
            const QList<CableJointV1> joints = CoreJoints(value);
            for (int row = 0; row < joints.size(); ++row) {
                const double offset = joints.at(row).offset();
                // A joint must lie strictly inside the cable: at a length of 500, an offset of 250
                // passes while 0 and 500 are marked. The negated form also marks NaN, and with a
                // length of 0 no offset passes.
                if (!(offset > 0.0 && offset < m_length))
                    invalid.append({row, JointColumnByPropertyName.value(CoreNames::Offset.key())});
            }
            return invalid.isEmpty();
        },
        nullptr);
    list->initializeMultiList(columns);
    layout->addWidget(list);
    m_phaseLists.insert(name, list);
    // The table and phase name are captured, so the handler knows which phase was edited without
    // using sender().
    connect(list, &DataEntryPropertyDisplayWidget::valueChanged, this,
            [this, list, name](const QVariant &value) {
                onJointConfigurationChanged(list, name, value);
            });
    return true;
}

// Sets the controls for the topology and, if adjustCores is true, emits the core list fitted to
// it. An unsupported topology is logged and leaves both controls and cores as they are.
void CableCorePropertyDisplayWidget::refreshUiForTopologyType(bool adjustCores)
{
    if (m_topology == 1 || m_topology == 2) {
        m_ui->chkSynchronizeAllPhases->hide();
        m_ui->wPhaseSelection->hide();
        const QSignalBlocker blocker(m_ui->chkSynchronizeAllPhases);
        // With a single core there is nothing to synchronise, and an edit then goes to the core of
        // its own phase.
        m_ui->chkSynchronizeAllPhases->setChecked(false);
    } else if (m_topology == 3 || m_topology == 4) {
        m_ui->chkSynchronizeAllPhases->setVisible(!getDisplayFlag(ReadOnly));
        const QSignalBlocker blocker(m_ui->chkSynchronizeAllPhases);
        // Ticked before showPhaseSelection(), which can only clear the box: synchronised is the
        // default, and differing cores override it.
        m_ui->chkSynchronizeAllPhases->setChecked(true);
        showPhaseSelection();
    } else {
        MODULE_LOG().warning() << "CableCorePropertyDisplayWidget::refreshUiForTopologyType() not "
                                  "supported cable topology "
                               << "retrieved";
        return;
    }
    if (adjustCores)
        Q_EMIT valueChanged(QVariant::fromValue(checkForRequiredCableCores(currentCores())));
}

void CableCorePropertyDisplayWidget::showPhaseSelection()
{
    showPhaseSelection(getDisplayFlag(ReadOnly));
}

void CableCorePropertyDisplayWidget::showPhaseSelection(bool readOnly)
{
    if (m_topology != 3 && m_topology != 4)
        return;
    // Cores that hold different joints are not one shared table: each phase is listed, and
    // an edit changes only the phase shown. A shown cable lists its phases in any case.
    const QList<CableCoreV1> cores = currentCores();
    bool same = true;
    for (const CableCoreV1 &core : cores)
        same = same && SameCoreJoints(CoreJoints(cores.first().variant(CoreNames::Joints)),
                                      CoreJoints(core.variant(CoreNames::Joints)));
    if (!same) {
        const QSignalBlocker blocker(m_ui->chkSynchronizeAllPhases);
        m_ui->chkSynchronizeAllPhases->setChecked(false);
    }
    m_ui->wPhaseSelection->setVisible(readOnly || !m_ui->chkSynchronizeAllPhases->isChecked());
}

// A property value of another type, or none, gives an empty list.
QList<CableCoreV1> CableCorePropertyDisplayWidget::currentCores() const
{
    return getPropertyValue().value<QList<CableCoreV1>>();
}

void CableCorePropertyDisplayWidget::showPropertyText()
{
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(getProperty().getDescription()));
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
