// The library's layout elements: registration in a host factory and the PD channel filter
// selection on local channel attributes.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/LayoutElements/LayoutElementsRegistration.h>
#include <CommonDRELM/LayoutElements/PDChannelCalibrationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelFilterSelection.h>

#include <Utilities/NotificationWrapper.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>

#include <iterator>
#include <memory>

namespace LayoutElementTests {
namespace {

using Shared::Layout::LayoutElementsFactory;
using Shared::Layout::LayoutElementsFactoryPtr;

// Stands for a name of the library in the registration cases and is also the element name the
// filter fixture uses, so it must stay equal to an identifier in the table below.
const QString FilterSelectionName = QStringLiteral("PDChannelFilterSelection");

// Takes the options first and then sets elementName. Callers pass createProduct the same string,
// since a class that serves several identifiers can tell them apart only by what the orientation
// carries.
Shared::Layout::Orientation OrientationNamed(const QString &elementName,
                                             const QJsonObject &options = {})
{
    Shared::Layout::Orientation orientation = TrastorTests::OrientationWithOptions(options);
    orientation.elementName = elementName;
    return orientation;
}

// Every identifier layout files can name, with the class the library makes for it.
const struct LibraryIdentifierRow
{
    // Compared as a whole set with what the host offers, so a row missing here fails the test just
    // as a surplus one does.
    const char *identifier;
    // Relative to CommonDRELM::LayoutElements, which the test puts in front:
    // "Connection::ConnectionEditor" is expected as
    // "CommonDRELM::LayoutElements::Connection::ConnectionEditor".
    const char *className;
} LibraryIdentifiers[] = {
    {"ConnectionEditor", "Connection::ConnectionEditor"},
    {"ConnectionList", "Connection::ConnectionList"},
    {"ConnectionWarning", "Connection::ConnectionWarning"},
    {"CommonDRELMWelcome", "CommonDRELMWelcome"},
    {"ConnectionWelcome", "CommonDRELMWelcome"},
    {"PDDeviceWelcome", "CommonDRELMWelcome"},
    {"PDDeviceOverviewLabel", "CommonDRELMWelcome"},
    {"PDChannelOverviewLabel", "CommonDRELMWelcome"},
    {"PDChannelPhaseResolvedLabel", "CommonDRELMWelcome"},
    {"PDChannelTimeResolvedLabel", "CommonDRELMWelcome"},
    {"PDChannelReplayOverviewLabel", "CommonDRELMWelcome"},
    {"PDChannelRecordingOverviewLabel", "CommonDRELMWelcome"},
    {"PDChannelCalibrationLabel", "CommonDRELMWelcome"},
    {"PDChannelAttenuationControl", "PDChannelAttenuationControl"},
    {"PDChannelCalibration", "PDChannelCalibration"},
    {"PDChannelCalibrationControl", "PDChannelCalibrationControl"},
    {"TVChannelCalibrationControl", "PDChannelCalibrationControl"},
    {"PDChannelControl", "PDChannelControl"},
    {"PDChannelFilterSelection", "PDChannelFilterSelection"},
    {"PDChannelManualCalibrationControl", "PDChannelManualCalibrationControl"},
    {"TVChannelManualCalibrationControl", "PDChannelManualCalibrationControl"},
    {"PDChannelOverview", "PDChannelOverview"},
    {"PdConfiguration", "PDConfiguration"},
    {"PDDeviceChannelsActivation", "PDDeviceChannelsActivation"},
    {"PDDeviceControl", "PDDeviceControl"},
    {"PDDeviceScalarValues", "PDDeviceScalarValues"},
    {"PDOpenWelcome", "PDOpenWelcome"},
    {"DrelmPatternDiagram", "PDPatternDiagram"},
    {"PDPhaseResolved", "PDPhaseResolved"},
    {"DrelmPulsesDiagram", "PDPulsesDiagram"},
    {"DrelmQtUtDiagram", "PDQtUtDiagram"},
    {"DrelmQUDiagram", "PDQUDiagram"},
    {"PDTimeResolved", "PDTimeResolved"},
    {"PDRecordConfiguration", "PDRecordConfiguration"},
    {"PDRecordControl", "PDRecordControl"},
    {"PDOpenReplay", "PDOpenReplay"},
    {"PDReplayControl", "PDReplayControl"},
    {"PDReplayOverview", "PDReplayOverview"},
    {"DrelmReplayOverviewDiagram", "PDReplayOverviewDiagram"},
    {"DrelmReplayOverviewInfoWidget", "PDReplayOverviewInfoWidget"},
};

// The number of identifiers the library hands to a host that holds none.
int LibraryIdentifierCount()
{
    // A fresh host holds no names, so nothing is refused and the returned count is the full number
    // of identifiers.
    const auto host = std::make_shared<LayoutElementsFactory>();
    const int count = registerLayoutElements(host);
    unregisterLayoutElements(host);
    return count;
}

// Runs the same sequence on three hosts: register, register again, create, unregister, unregister
// again. The counts show that registration skips names already held, while removal goes by name
// alone.
TEST(LayoutElementRegistration, HostFactoryCountsAcceptedAndRemovedIdentifiers)
{
    // The expectations are built from this measured count; the last check of the test ties it to
    // the number of rows in the table.
    const int count = LibraryIdentifierCount();
    const struct
    {
        const char *name;
        QString heldName;
        // A name the host already holds is not counted. With 40 identifiers, a host that holds one
        // of them accepts 39.
        int registered;
        // Stays at the full count even where registration accepted one less, because the entry the
        // host held under a library name is removed as well. The foreign name is not in the count.
        int unregistered;
    } cases[] = {
        {"empty host", QString(), count, count},
        {"host holding a name of another provider", QStringLiteral("OtherProvidersList"), count,
         count},
        {"host holding a name of the library", FilterSelectionName, count - 1, count},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto host = std::make_shared<LayoutElementsFactory>();
        // An empty heldName marks the row whose host starts with nothing registered.
        if (!row.heldName.isEmpty()) {
            // This creator ignores its arguments and makes a plain QLabel, a type the check
            // further down can tell from the library's own element.
            ASSERT_TRUE(host->registerLayoutElement(row.heldName, [](const auto &, const auto &) {
                return Shared::Layout::QWidgetPtr(new QLabel(QStringLiteral("other provider")));
            }));
        }
        EXPECT_EQ(registerLayoutElements(host), row.registered);
        EXPECT_EQ(registerLayoutElements(host), 0) << "a repeated registration adds nothing";
        // Holds in all three rows, because the name is present whether the library registered it
        // or the host had it before.
        EXPECT_TRUE(host->getRegisteredProductIdentifier().contains(FilterSelectionName));
        if (!row.heldName.isEmpty()) {
            // The product comes without a parent that would delete it, so the test owns it.
            std::unique_ptr<QWidget> held(
                host->createProduct(row.heldName, TrastorTests::NewModulesContext("held"),
                                    OrientationNamed(row.heldName)));
            // Had the library replaced the creator, the cast would give null, since the filter
            // selection is no QLabel.
            EXPECT_TRUE(qobject_cast<QLabel *>(held.get())) << "the host keeps its own creator";
        }
        EXPECT_EQ(unregisterLayoutElements(host), row.unregistered);
        EXPECT_EQ(unregisterLayoutElements(host), 0);
        // In the third row this also shows that the host's own entry under the library name is
        // gone.
        EXPECT_FALSE(host->getRegisteredProductIdentifier().contains(FilterSelectionName));
    }
    EXPECT_EQ(count, int(std::size(LibraryIdentifiers)));
}

// Checks the table in both directions: the host offers exactly these identifiers, and creating
// each one gives the class of its row.
TEST(LayoutElementRegistration, EveryIdentifierMakesTheClassOfItsRow)
{
    // Stops the test here if the configuration repository is not loaded, before any element is
    // created on it.
    ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
    const auto host = std::make_shared<LayoutElementsFactory>();
    // A fixed number, so that adding or removing an identifier has to be a deliberate change here,
    // at the end of this test and in the table.
    ASSERT_EQ(registerLayoutElements(host), 40);
    QStringList expected;
    for (const auto &row : LibraryIdentifiers)
        expected.append(QString::fromLatin1(row.identifier));
    // The order in which the host lists its identifiers is not part of the contract, so both lists
    // are sorted before they are compared. A duplicate in one of them would still make them
    // differ.
    QStringList offered = host->getRegisteredProductIdentifier();
    expected.sort();
    offered.sort();
    EXPECT_EQ(offered, expected);
    for (const auto &row : LibraryIdentifiers) {
        SCOPED_TRACE(row.identifier);
        const QString identifier = QString::fromLatin1(row.identifier);
        // The element lives for one round of the loop, so it is destroyed before the next one is
        // made.
        std::unique_ptr<QWidget> element(host->createProduct(
            identifier, TrastorTests::NewModulesContext("each"), OrientationNamed(identifier)));
        ASSERT_TRUE(element);
        // The meta object names the real class of the product, not the QWidget it is held as. A
        // class without Q_OBJECT would report the name of its nearest base that has it.
        EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()),
                  QStringLiteral("CommonDRELM::LayoutElements::") +
                      QString::fromLatin1(row.className));
    }
    EXPECT_EQ(unregisterLayoutElements(host), 40);
}

// A null factory is valid input for both functions and gives a count of 0.
TEST(LayoutElementRegistration, NullHostFactoryCountsNothing)
{
    EXPECT_EQ(registerLayoutElements(LayoutElementsFactoryPtr()), 0);
    EXPECT_EQ(unregisterLayoutElements(LayoutElementsFactoryPtr()), 0);
}

TEST(LayoutElementRegistration, HostCreatesTheLibraryElementWithoutParent)
{
    ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
    const auto host = std::make_shared<LayoutElementsFactory>();
    ASSERT_GT(registerLayoutElements(host), 0);
    std::unique_ptr<QWidget> element(host->createProduct(FilterSelectionName,
                                                         TrastorTests::NewModulesContext("made"),
                                                         OrientationNamed(FilterSelectionName)));
    EXPECT_TRUE(
        qobject_cast<CommonDRELM::LayoutElements::PDChannelFilterSelection *>(element.get()));
    // The check before it does not stop the test when it fails, so the pointer is tested before it
    // is used. With no element both sides are null and the earlier failure is the one reported.
    EXPECT_EQ(element ? element->parent() : nullptr, nullptr);
    // An identifier nobody registered yields an empty product, even though the host holds other
    // creators at that moment.
    EXPECT_FALSE(host->createProduct(QStringLiteral("NoSuchElement"),
                                     TrastorTests::NewModulesContext("none"),
                                     OrientationNamed(QStringLiteral("NoSuchElement"))));
    unregisterLayoutElements(host);
}

// Both identifiers map to the same class, so the class name cannot show a mix-up. The caption can,
// because it depends on the identifier handed through to the element.
TEST(LayoutElementRegistration, HostMakesTheCalibrationControlOfTheIdentifierItWasAskedFor)
{
    ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
    const auto host = std::make_shared<LayoutElementsFactory>();
    ASSERT_GT(registerLayoutElements(host), 0);
    const struct
    {
        QString identifier;
        QString caption;
    } rows[] = {{"TVChannelCalibrationControl", "TV Calibration input"},
                {"PDChannelCalibrationControl", "PD Calibration input"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier.toStdString());
        std::unique_ptr<QWidget> element(
            host->createProduct(row.identifier, TrastorTests::NewModulesContext("calibration"),
                                OrientationNamed(row.identifier)));
        auto *control =
            qobject_cast<CommonDRELM::LayoutElements::PDChannelCalibrationControl *>(element.get());
        ASSERT_TRUE(control);
        // The interface is built after showing, so the label is looked up only once
        // isUiInitialized() reports true.
        control->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return control->isUiInitialized(); }));
        EXPECT_EQ(control->findChild<QLabel *>("lblInformation")->text(), row.caption);
    }
    unregisterLayoutElements(host);
}

TEST(LayoutElementForms, EveryIconTheFormsNameIsAResourceOfTheLibrary)
{
    const QDir forms(QStringLiteral(TRASTOR_TEST_LAYOUT_FORMS_DIR));
    // Captures the text between two tags when it starts with ":/", the prefix of Qt resource
    // paths. From "<iconset>:/icons/a.png</iconset>" group 1 takes ":/icons/a.png".
    const QRegularExpression resource(QStringLiteral(">(:/[^<]+)<"));
    QStringList paths;
    // entryList returns bare file names, hence the filePath call before each file is opened.
    for (const QString &name : forms.entryList({QStringLiteral("*.ui")}, QDir::Files)) {
        QFile file(forms.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        auto matches = resource.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            paths << matches.next().captured(1);
    }
    paths.removeDuplicates();
    // Guards against an empty pass: with a wrong directory or a pattern that matches nothing, the
    // loop below would have nothing to check.
    EXPECT_GE(paths.size(), 7);
    // A QPixmap is null when the resource is absent and also when its data cannot be read as an
    // image, so both cases fail here.
    for (const QString &path : paths)
        EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
}

// Gives each test a context, the path of the register value in it, and an element bound to the
// same device and channel. Tests create their attributes before calling shownElement().
class FilterSelection : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running. The context has to be made before
    // the path, which is derived from it.
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        context = TrastorTests::NewModulesContext(QStringLiteral("filter"));
        dataPath = channelPath(QStringLiteral("data_path"));
    }

    // Reads the current context, so a path kept from before a change of context still points into
    // the old one.
    QString channelPath(const QString &name) const
    {
        return TrastorTests::ModulesPath(context, {"pd", "devices", "F1", "channels", "2", name});
    }

    // Shown, so that its interface is built.
    std::unique_ptr<CommonDRELM::LayoutElements::PDChannelFilterSelection> shownElement()
    {
        // "F1" and "2" must match the parts used in channelPath(), or the element would look at
        // another channel than the one the test writes.
        auto element = std::make_unique<CommonDRELM::LayoutElements::PDChannelFilterSelection>(
            context, OrientationNamed(FilterSelectionName,
                                      {{"device_identification", "F1"}, {"channel_index", "2"}}));
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }, 5000));
        return element;
    }

    // Returns the object name of the first checked button, or an empty string when none is
    // checked, which matches no expected name.
    static QString checkedButton(const QWidget &element)
    {
        for (const QRadioButton *button : element.findChildren<QRadioButton *>()) {
            if (button->isChecked())
                return button->objectName();
        }
        return QString();
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    // Has to be computed again whenever context is replaced.
    QString dataPath;
};

TEST_F(FilterSelection, ShowsTheFilterOfTheStoredRegisterValue)
{
    const struct
    {
        const char *name;
        // An invalid QVariant means that the attribute is not created at all.
        QVariant stored;
        // The fallback is rbIEC for 7 and for a missing attribute. The text "x" instead selects
        // the button of value 0, which is also what Qt gives when it converts such text to a
        // number.
        QString checked;
    } cases[] = {
        {"wideband", QVariant::fromValue<quint8>(2), "rbWideband"},
        {"no filter", QVariant::fromValue<quint8>(0), "rbNoFilter"},
        {"value outside the table", 7, "rbIEC"},
        {"missing attribute", QVariant(), "rbIEC"},
        {"no number", QStringLiteral("x"), "rbNoFilter"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The row without an attribute needs a context in which no earlier row has stored one, so
        // context and path are renewed together.
        context = TrastorTests::NewModulesContext(QStringLiteral("filter"));
        dataPath = channelPath(QStringLiteral("data_path"));
        if (row.stored.isValid()) {
            ASSERT_TRUE(TrastorTests::CreateAttribute(dataPath, row.stored));
        }
        const auto element = shownElement();
        EXPECT_EQ(checkedButton(*element), row.checked);
        // For the missing attribute this means it is still missing: the fallback is shown but not
        // stored.
        EXPECT_EQ(TrastorTests::AttributeExists(dataPath), row.stored.isValid())
            << "showing writes nothing";
        EXPECT_TRUE(element->isEnabled());
    }
}

TEST_F(FilterSelection, FollowsChangesMadeElsewhere)
{
    ASSERT_TRUE(TrastorTests::CreateAttribute(dataPath, QVariant::fromValue<quint8>(2)));
    const auto element = shownElement();
    const struct
    {
        QVariant written;
        // Every step expects another button than the step before, starting from rbWideband, so the
        // wait cannot succeed on the old state.
        QString checked;
    } steps[] = {{QVariant::fromValue<quint8>(0), "rbNoFilter"},
                 {QVariant::fromValue<quint8>(1), "rbIEC"},
                 {QVariant::fromValue<quint8>(2), "rbWideband"},
                 {QVariant::fromValue<quint8>(9), "rbIEC"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.written.toInt());
        ASSERT_TRUE(TrastorTests::WriteAttribute(dataPath, step.written));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return checkedButton(*element) == step.checked; }, 5000))
            << checkedButton(*element).toStdString();
    }
}

// The first click goes to the button that is already checked for the stored 1, so a control that
// wrote only on a change of selection would fail there.
TEST_F(FilterSelection, ClickWritesTheButtonsRegisterValueEvenWhenUnchanged)
{
    ASSERT_TRUE(TrastorTests::CreateAttribute(dataPath, QVariant::fromValue<quint8>(1)));
    const auto element = shownElement();
    const struct
    {
        const char *button;
        quint8 value;
    } clicks[] = {{"rbIEC", 1}, {"rbWideband", 2}, {"rbNoFilter", 0}, {"rbIEC", 1}};
    // Declared before the watcher, whose handler refers to it, so that it outlives the watcher.
    int notifications = 0;
    Utilities::NotificationWrapper watcher(TrastorTests::AppConfig(), dataPath, true, false);
    watcher.connectUpdateHandler([&notifications] { ++notifications; });
    // Activated after the handler is connected and before the first click, so no click goes
    // uncounted.
    watcher.setActive(true);
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.button);
        const int before = notifications;
        element->findChild<QRadioButton *>(QString::fromLatin1(click.button))->click();
        // Read without waiting: the value must be stored by the time click() returns. Only the
        // notification is allowed to arrive later.
        EXPECT_EQ(TrastorTests::ReadAttribute(dataPath), QVariant::fromValue<quint8>(click.value));
        EXPECT_TRUE(Testing::WaitUntil([&] { return notifications > before; }, 5000))
            << "every click writes";
    }
}

TEST_F(FilterSelection, ReplayDeviceDisablesTheButtonsButShowsItsFilter)
{
    // Both attributes exist before the element is shown, so this covers a device that is a replay
    // from the start.
    ASSERT_TRUE(TrastorTests::CreateAttribute(
        TrastorTests::ModulesPath(context, {"pd", "devices", "F1", "is_replay_device"}), true));
    ASSERT_TRUE(TrastorTests::CreateAttribute(dataPath, QVariant::fromValue<quint8>(2)));
    const auto element = shownElement();
    // Disabling the element disables its buttons with it, while their checked state stays
    // readable.
    EXPECT_FALSE(element->isEnabled());
    EXPECT_EQ(checkedButton(*element), QStringLiteral("rbWideband"));
}

} // namespace
} // namespace LayoutElementTests
