// The meta objects of the library's layout elements: base, second base answered by name, and
// the signals and slots in declaration order with access and parameter names, so that the
// connections made by name and by signature find them. Slots named after a form object and
// one of its signals must find that object and signal in the element's form.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/LayoutElements/CommonDRELMWelcome.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionEditor.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionList.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionWarning.h>
#include <CommonDRELM/LayoutElements/LayoutElementsRegistration.h>
#include <CommonDRELM/LayoutElements/PDChannelAttenuationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelCalibration.h>
#include <CommonDRELM/LayoutElements/PDChannelCalibrationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelControl.h>
#include <CommonDRELM/LayoutElements/PDChannelFilterSelection.h>
#include <CommonDRELM/LayoutElements/PDChannelManualCalibrationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelOverview.h>
#include <CommonDRELM/LayoutElements/PDConfiguration.h>
#include <CommonDRELM/LayoutElements/PDDeviceChannelsActivation.h>
#include <CommonDRELM/LayoutElements/PDDeviceControl.h>
#include <CommonDRELM/LayoutElements/PDDeviceScalarValues.h>
#include <CommonDRELM/LayoutElements/PDOpenReplay.h>
#include <CommonDRELM/LayoutElements/PDOpenWelcome.h>
#include <CommonDRELM/LayoutElements/PDPatternDiagram.h>
#include <CommonDRELM/LayoutElements/PDPhaseResolved.h>
#include <CommonDRELM/LayoutElements/PDPulsesDiagram.h>
#include <CommonDRELM/LayoutElements/PDQUDiagram.h>
#include <CommonDRELM/LayoutElements/PDQtUtDiagram.h>
#include <CommonDRELM/LayoutElements/PDRecordConfiguration.h>
#include <CommonDRELM/LayoutElements/PDRecordControl.h>
#include <CommonDRELM/LayoutElements/PDReplayControl.h>
#include <CommonDRELM/LayoutElements/PDReplayOverview.h>
#include <CommonDRELM/LayoutElements/PDReplayOverviewDiagram.h>
#include <CommonDRELM/LayoutElements/PDReplayOverviewInfoWidget.h>
#include <CommonDRELM/LayoutElements/PDTimeResolved.h>

#include <QMetaMethod>

#include <algorithm>
#include <memory>

namespace LayoutElementMetaObjectTests {
namespace {

using ChannelVisitor = CommonDRELM::Devices::PdDeviceChannelContextVisitor;
using DeviceVisitor = CommonDRELM::Devices::PdDeviceContextVisitor;
using GuiVisitor = Utilities::GuiContextVisitor;

// The names are compared as text with what qt_metacast answers, so they have to be spelled with
// the full namespace, as the declarations write them.
const char *const GuiVisitorName = "Utilities::GuiContextVisitor";
const char *const DeviceVisitorName = "CommonDRELM::Devices::PdDeviceContextVisitor";
const char *const ChannelVisitorName = "CommonDRELM::Devices::PdDeviceChannelContextVisitor";
// A method signature holds the type name as the declaration spells it, so this has to match it
// letter for letter.
const char *const CreateStatus = "Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus";

// What one element class has to answer. The tests compare the same row with the static meta object
// and with an element that the library has made.
struct ElementMetaRow
{
    // A reference to the static meta object of the class itself, so its address can be compared
    // with the one a created element returns.
    const QMetaObject &meta;
    // The identifier the library creates the element under.
    const char *identifier;
    // The second base as a cast by name answers it.
    const char *secondBase;
    // The second-base part of an element of this class.
    void *(*secondBasePart)(QWidget *element);
    // "signal|slot access name(type name, ...)", in declaration order.
    QStringList methods;
};

// Gives the address that a cast to the second base has to return. As a template it provides one
// plain function per pair of classes, which a table row can store as a pointer.
template<typename Element, typename Visitor> void *SecondBasePartOf(QWidget *element)
{
    // The first cast goes down to the element class and the second up to its other base, which
    // moves the pointer to that part. The casts are unchecked, so the widget must really be an
    // Element; a direct cast from QWidget to the visitor would not compile, as the two are
    // unrelated.
    return static_cast<Visitor *>(static_cast<Element *>(element));
}

// Takes the class and its second base once as template arguments, so that the meta object and the
// cast function of a row cannot belong to different classes.
template<typename Element, typename Visitor>
ElementMetaRow MetaRow(const char *identifier, const char *secondBase, QStringList methods)
{
    return {Element::staticMetaObject, identifier, secondBase, &SecondBasePartOf<Element, Visitor>,
            std::move(methods)};
}

// Describes the slot that the diagram elements share, in the format of DescribeMethod. For
// "private" and "onDiagramRepositoryCreated" it starts with "slot private
// onDiagramRepositoryCreated(".
QString SlotWithStatus(const char *access, const char *name)
{
    return QStringLiteral("slot %1 %2(%3 status)")
        .arg(QLatin1String(access), QLatin1String(name), QLatin1String(CreateStatus));
}

// The table that all tests below go through. The identifier can differ from the class name:
// PDPatternDiagram is created as DrelmPatternDiagram and PDConfiguration as PdConfiguration. The
// order of methods within a row matters, the order of the rows does not. A new signal, slot or
// parameter name in an element needs the same change here.
const std::vector<ElementMetaRow> &ElementMetaRows()
{
    using namespace CommonDRELM::LayoutElements;
    using CommonDRELM::Devices::CommonDrelmDeviceContextVisitor;
    using CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor;
    // Built on the first call and kept until the program ends, so the tests can hold references
    // and iterators into it across calls.
    static const std::vector<ElementMetaRow> rows{
        MetaRow<Connection::ConnectionEditor, GuiVisitor>(
            "ConnectionEditor", GuiVisitorName,
            {"slot private onNewClassSeriesAdded(QString path)",
             "slot private onClassSeriesRemoved(QString path)"}),
        MetaRow<Connection::ConnectionList, GuiVisitor>(
            "ConnectionList", GuiVisitorName,
            {"slot private "
             "onConnectionsChanged(CommonDRELM::Connections::ActiveConnectionsCounterPtr "
             "connectionsCounter, CommonDRELM::ConnectionStatusList)",
             "slot private onRefreshConnectionCounters(QString path, QVariant value)"}),
        // The only declaration that writes its second base relative to its namespace.
        MetaRow<Connection::ConnectionWarning, CommonDrelmDeviceContextVisitor>(
            "ConnectionWarning", "Devices::CommonDrelmDeviceContextVisitor",
            {"slot private on_btnReconnect_clicked()", "slot private onConnectionClosed()"}),
        MetaRow<CommonDRELMWelcome, GuiVisitor>("CommonDRELMWelcome", GuiVisitorName, {}),
        MetaRow<PDChannelAttenuationControl, ChannelVisitor>(
            "PDChannelAttenuationControl", ChannelVisitorName, {"slot protected initializeUi()"}),
        MetaRow<PDChannelCalibration, ChannelVisitor>(
            "PDChannelCalibration", ChannelVisitorName,
            {"slot private initializeUi()",
             "slot private on_chkManualCalibration_clicked(bool checked)"}),
        MetaRow<PDChannelCalibrationControl, ChannelVisitor>(
            "PDChannelCalibrationControl", ChannelVisitorName,
            {"slot private initializeUi()", "slot private on_btnCalibrate_clicked()",
             "slot private on_btnReset_clicked()"}),
        MetaRow<PDChannelControl, ChannelVisitor>("PDChannelControl", ChannelVisitorName,
                                                  {"slot private on_btnGoToCalibration_clicked()"}),
        MetaRow<PDChannelFilterSelection, ChannelVisitor>(
            "PDChannelFilterSelection", ChannelVisitorName, {"slot protected initializeUi()"}),
        MetaRow<PDChannelManualCalibrationControl, ChannelVisitor>(
            "PDChannelManualCalibrationControl", ChannelVisitorName,
            {"slot private initializeUi()", "slot private on_btnSetManualCalibration_clicked()",
             "slot private on_btnSetTauValues_clicked()",
             "slot private on_btnResetTauValuesToDefault_clicked()"}),
        MetaRow<PDChannelOverview, GuiVisitor>("PDChannelOverview", GuiVisitorName, {}),
        MetaRow<PDConfiguration, GuiVisitor>("PdConfiguration", GuiVisitorName, {}),
        MetaRow<PDDeviceChannelsActivation, DeviceVisitor>("PDDeviceChannelsActivation",
                                                           DeviceVisitorName, {}),
        MetaRow<PDDeviceControl, GuiVisitor>(
            "PDDeviceControl", GuiVisitorName,
            {"signal public deviceAdded(QString deviceIdentification)",
             "signal public deviceRemoved(QString deviceIdentification)",
             "slot private onDeviceAdded(QString deviceIdentification)",
             "slot private onDeviceRemoved(QString deviceIdentification)",
             "slot private onDeviceListChanged(QString deviceList)"}),
        MetaRow<PDDeviceScalarValues, PdDeviceChannelEvaluationContextVisitor>(
            "PDDeviceScalarValues", "CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor",
            {"slot private onRefreshDataValues()",
             "slot private onQSignalLabelMenuActionTriggered(QAction* action)",
             "slot private onVoltageLabelMenuActionTriggered(QAction* action)"}),
        MetaRow<PDOpenWelcome, GuiVisitor>("PDOpenWelcome", GuiVisitorName, {}),
        MetaRow<PDPatternDiagram, ChannelVisitor>(
            "DrelmPatternDiagram", ChannelVisitorName,
            {SlotWithStatus("private", "onDiagramRepositoryCreated"),
             "slot private on_btnManualRefresh_clicked()", "slot private on_btnClear_clicked()"}),
        MetaRow<PDPhaseResolved, DeviceVisitor>("PDPhaseResolved", DeviceVisitorName,
                                                {"slot private onDiagramButtonclicked()",
                                                 "slot private on_btnResetTriggerLevel_clicked()"}),
        MetaRow<PDPulsesDiagram, ChannelVisitor>(
            "DrelmPulsesDiagram", ChannelVisitorName,
            {SlotWithStatus("private", "onDiagramRepositoryCreated")}),
        MetaRow<PDQtUtDiagram, ChannelVisitor>(
            "DrelmQtUtDiagram", ChannelVisitorName,
            {SlotWithStatus("private", "onDiagramRepositoryCreated")}),
        MetaRow<PDQUDiagram, ChannelVisitor>(
            "DrelmQUDiagram", ChannelVisitorName,
            {SlotWithStatus("private", "onDiagramRepositoryCreated")}),
        MetaRow<PDTimeResolved, GuiVisitor>("PDTimeResolved", GuiVisitorName, {}),
        MetaRow<PDRecordConfiguration, GuiVisitor>(
            "PDRecordConfiguration", GuiVisitorName,
            {"slot protected initializeUi()", "slot private on_btnTemplateType_clicked()",
             "slot private on_btnTemplateSerial_clicked()",
             "slot private on_btnTemplateDate_clicked()",
             "slot private on_btnTemplateTime_clicked()",
             "slot private on_btnTemplateUser_clicked()",
             "slot private on_cbCustomFileNameTemplate_clicked()",
             "slot private on_edtFileNameTemplate_textChanged(QString)",
             "slot private on_btnSelectDataFolder_clicked()",
             "slot private on_btnResetToDefaultFolder_clicked()"}),
        MetaRow<PDRecordControl, ChannelVisitor>(
            "PDRecordControl", ChannelVisitorName,
            {"slot protected initializeUi()",
             "slot private on_btnStartStopMeasurement_clicked(bool checked)",
             "slot private on_btnStartStopRecord_clicked(bool checked)"}),
        MetaRow<PDOpenReplay, GuiVisitor>("PDOpenReplay", GuiVisitorName,
                                          {"slot private on_btnOpenFile_clicked()"}),
        MetaRow<PDReplayControl, ChannelVisitor>(
            "PDReplayControl", ChannelVisitorName,
            {"slot protected initializeUi()",
             "slot private on_btnStartStopReplay_clicked(bool checked)",
             "slot private on_cbReplaySpeed_activated(QString)"}),
        MetaRow<PDReplayOverview, GuiVisitor>(
            "PDReplayOverview", GuiVisitorName,
            {"slot private onReplayPositionChanged(QString position, int value)",
             "slot private on_btnResetDuration_clicked()"}),
        MetaRow<PDReplayOverviewDiagram, ChannelVisitor>(
            "DrelmReplayOverviewDiagram", ChannelVisitorName,
            {"signal public overviewActionInfoAvailable(double time)",
             "signal public overviewAnnotationInfoAvailable(double time)",
             SlotWithStatus("private", "onDiagramRepositoryCreated"),
             "slot private onManualPointSelected(QwtPlotCurve* curve, int index)"}),
        MetaRow<PDReplayOverviewInfoWidget, ChannelVisitor>(
            "DrelmReplayOverviewInfoWidget", ChannelVisitorName,
            {"slot public onOverviewAnnotationInfoAvailable(double timeMs)",
             "slot public onOverviewActionInfoAvailable(double timeMs)",
             "slot private on_btnPreviousAction_clicked()",
             "slot private on_btnNextAction_clicked()"}),
    };
    return rows;
}

// Turns a method into the text form used in the table, so that a mismatch shows up as readable
// lines. Return types are left out, so a change of those alone is not noticed.
QString DescribeMethod(const QMetaMethod &method)
{
    // Both arrays are indexed by Qt's enum values, so their order is fixed: Method, Signal, Slot,
    // Constructor and Private, Protected, Public. A slot has the value 2 and private access the
    // value 0, which gives "slot private".
    const char *const kinds[] = {"method", "signal", "slot", "constructor"};
    const char *const accesses[] = {"private", "protected", "public"};
    QStringList parameters;
    // Qt stores parameter types in normalized form, so a parameter declared as const QString &
    // appears as QString.
    const auto types = method.parameterTypes();
    const auto names = method.parameterNames();
    for (int index = 0; index < types.size(); ++index) {
        // value() gives an empty name where the list is shorter than the list of types. The
        // reference keeps the returned temporary alive until the end of the loop body.
        const QByteArray &name = names.value(index);
        // A named parameter gives "bool checked"; one without a name gives only its type, as in
        // "on_edtFileNameTemplate_textChanged(QString)".
        parameters.append(
            QString::fromLatin1(types.at(index)) +
            (name.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromLatin1(name)));
    }
    // All four texts go into a single arg() call, so a percent sign in one of them could not be
    // taken for another placeholder.
    return QStringLiteral("%1 %2 %3(%4)")
        .arg(QLatin1String(kinds[method.methodType()]), QLatin1String(accesses[method.access()]),
             QString::fromLatin1(method.name()), parameters.join(QStringLiteral(", ")));
}

QStringList OwnMethodsOf(const QMetaObject &meta)
{
    QStringList methods;
    // Starts at methodOffset(), the index of the first method that the class declares itself.
    // Methods inherited from QObject, QWidget and the element base are counted before it and stay
    // out of the list.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index)
        methods.append(DescribeMethod(meta.method(index)));
    return methods;
}

// Makes an orientation without options, in which only the element name tells the elements apart.
Shared::Layout::Orientation OrientationOf(const char *identifier)
{
    Shared::Layout::Orientation orientation = TrastorTests::OrientationWithOptions({});
    orientation.elementName = QString::fromLatin1(identifier);
    return orientation;
}

// Every element of the table, made by the library under its row's identifier.
class LayoutElementMetaObjects : public ::testing::Test
{
protected:
    // A failed assertion here ends the set-up, and the test body is then not run.
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        m_host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
        // Elements can be created only after the library has registered them with this factory.
        // The returned number must be above 0, so an empty registration fails here and not later
        // at each element.
        ASSERT_GT(registerLayoutElements(m_host), 0);
    }
    // Takes the registration back from the same factory that SetUp filled; the pair has to stay
    // balanced for each test.
    void TearDown() override { unregisterLayoutElements(m_host); }

    // Makes the element of a row through the factory, as a layout would, and not by calling its
    // constructor. That way the identifier is tested together with the class. Callers assert the
    // result before they use it.
    std::unique_ptr<QWidget> create(const ElementMetaRow &row) const
    {
        // The factory returns a plain pointer, which the unique_ptr takes over, so an element is
        // destroyed at the end of its loop pass. The identifier is passed twice: to select the
        // product and as the element name in the orientation.
        return std::unique_ptr<QWidget>(m_host->createProduct(
            QString::fromLatin1(row.identifier), TrastorTests::NewModulesContext("meta"),
            OrientationOf(row.identifier)));
    }

    // Made anew for each test, so no registration is carried over from one test's factory to the
    // next.
    Shared::Layout::LayoutElementsFactoryPtr m_host;
};

TEST_F(LayoutElementMetaObjects, EveryClassDeclaresItsBaseSignalsAndSlotsInOrder)
{
    // Guards the table itself: a row lost by mistake would otherwise go unnoticed, since the loops
    // below only check the rows they find. The number changes with each class that is added or
    // removed.
    ASSERT_EQ(ElementMetaRows().size(), 29u);
    for (const auto &row : ElementMetaRows()) {
        SCOPED_TRACE(row.meta.className());
        EXPECT_TRUE(QByteArray(row.meta.className()).startsWith("CommonDRELM::LayoutElements::"));
        // Asserted and not only expected, because the next line reads through the pointer.
        ASSERT_TRUE(row.meta.superClass());
        EXPECT_STREQ(row.meta.superClass()->className(), "Shared::Layout::LayoutElementWidget");
        // Compares whole lists, so a missing, additional or reordered method fails, as does a
        // changed access or parameter name.
        EXPECT_EQ(OwnMethodsOf(row.meta), row.methods);

        const auto element = create(row);
        ASSERT_TRUE(element) << row.identifier;
        // Comparing addresses shows that the factory makes exactly this class under the
        // identifier. A different class would fail here, even one derived from it.
        EXPECT_EQ(element->metaObject(), &row.meta) << row.identifier;
    }
}

TEST_F(LayoutElementMetaObjects, CastByNameAnswersTheClassTheSecondBaseAndTheWidgetBase)
{
    for (const auto &row : ElementMetaRows()) {
        SCOPED_TRACE(row.meta.className());
        const auto element = create(row);
        ASSERT_TRUE(element);
        // Computed by the compiler's own casts, independent of the meta object, as the reference
        // for the cast by name below.
        void *const secondPart = row.secondBasePart(element.get());
        // The second base has to lie at another address than the widget. If both were the same,
        // the checks below could not tell a right answer from one that returns the widget pointer
        // for every name.
        EXPECT_NE(secondPart, static_cast<void *>(element.get()));
        EXPECT_EQ(element->qt_metacast(row.meta.className()), element.get());
        // Returning the element's own address here would be wrong even with the name recognised:
        // the caller treats the void pointer as the second base, so it has to be the shifted one.
        EXPECT_EQ(element->qt_metacast(row.secondBase), secondPart);
        EXPECT_EQ(element->qt_metacast("Shared::Layout::LayoutElementWidget"), element.get());
        EXPECT_EQ(element->qt_metacast("QWidget"), element.get());
        // A name that the class does not declare has to give null and not some other part of the
        // element.
        EXPECT_EQ(element->qt_metacast("Utilities::FrameworkVisitor"), nullptr);
    }
    // Only the form the declaration writes is answered.
    const auto warning = create(*std::find_if(
        ElementMetaRows().cbegin(), ElementMetaRows().cend(), [](const ElementMetaRow &row) {
            // Compares the text and not the pointers. The search result is used directly, so the
            // table has to keep a row with this identifier.
            return qstrcmp(row.identifier, "ConnectionWarning") == 0;
        }));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->qt_metacast("CommonDRELM::Devices::CommonDrelmDeviceContextVisitor"),
              nullptr);
}

TEST_F(LayoutElementMetaObjects, SlotsNamedAfterAFormObjectFindItsSignal)
{
    // Counts the slots that were really checked, because a loop that skips everything would pass
    // as well.
    int checked = 0;
    for (const auto &row : ElementMetaRows()) {
        const auto element = create(row);
        ASSERT_TRUE(element) << row.identifier;
        // Only methods of the class itself are looked at, as slots of the base are not part of the
        // table.
        for (int index = row.meta.methodOffset(); index < row.meta.methodCount(); ++index) {
            const QMetaMethod slot = row.meta.method(index);
            const QString name = QString::fromLatin1(slot.name());
            // The underscore matters: "onDiagramRepositoryCreated" is skipped, while
            // "on_btnClear_clicked" is checked.
            if (slot.methodType() != QMetaMethod::Slot || !name.startsWith(QLatin1String("on_")))
                continue;
            SCOPED_TRACE((QString::fromLatin1(row.meta.className()) + "::" + name).toStdString());
            // Without the leading "on_", "on_btnClear_clicked" splits into "btnClear" and
            // "clicked". Exactly two parts are required, so neither the form object's name nor the
            // signal's may contain an underscore.
            const QStringList parts = name.mid(3).split(QLatin1Char('_'));
            ASSERT_EQ(parts.size(), 2);
            // Searches all levels below the element, since form objects usually sit inside
            // containers and layouts of the form. A renamed form object ends the test here.
            const QObject *formObject = element->findChild<QObject *>(parts.at(0));
            ASSERT_TRUE(formObject) << "no form object " << parts.at(0).toStdString();
            bool found = false;
            const QMetaObject *meta = formObject->metaObject();
            // Starts at 0 and not at the method offset, because the signal is often inherited:
            // clicked comes from QAbstractButton, not from QPushButton.
            for (int signal = 0; signal < meta->methodCount() && !found; ++signal) {
                const QMetaMethod candidate = meta->method(signal);
                // The name alone is not enough, as signals can be overloaded; the search goes on
                // until the arguments fit too. A slot may take fewer arguments than the signal, so
                // clicked(bool) suits both "on_btnClear_clicked()" and
                // "on_chkManualCalibration_clicked(bool checked)".
                found = candidate.methodType() == QMetaMethod::Signal &&
                        candidate.name() == parts.at(1).toLatin1() &&
                        QMetaObject::checkConnectArgs(candidate, slot);
            }
            EXPECT_TRUE(found) << "no signal " << parts.at(1).toStdString();
            ++checked;
        }
    }
    // The number of table entries whose name starts with "on_", nine of them in
    // PDRecordConfiguration. It has to be adjusted when such a slot is added or removed.
    EXPECT_EQ(checked, 28);
}

} // namespace
} // namespace LayoutElementMetaObjectTests
