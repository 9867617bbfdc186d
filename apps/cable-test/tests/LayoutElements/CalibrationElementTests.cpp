// The calibration element: made by the module's layout factory under its identifiers, the gain
// advice from the live PD calibration, the acquisition toggles, the TDR page's placed elements,
// and the save of the live PD calibration; the PD calibration screen with the diagram module.
#include "PdCalibrationTestSupport.h"

#include <Testing/FormTree.h>

#include <LayoutElements/Calibration.h>
#include <Widgets/PdCalibration/PdCalibrationDiagram.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Testing/LogCapture.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <qwt_plot_marker.h>

namespace PellwickPdCalibrationTests {
namespace {

using LayoutElements::Calibration;

// Goes through the module's factory, as a layout file does, instead of calling a constructor. The
// element is shown at once because isVisible() of a child is true only if its parents are shown
// too. A null product is passed on, and the callers assert on the result.
std::unique_ptr<QWidget> MadeByFactory(const QString &identifier, const QString &serial)
{
    std::unique_ptr<QWidget> element(Shared::Layout::GetModuleLayoutElementsFactory().createProduct(
        identifier, ElementContext(), ElementOrientation(identifier, serial)));
    if (element) {
        element->resize(900, 520);
        element->show();
    }
    return element;
}

// A PD calibration screen of a device of its own, as a layout file places it.
struct PdScreen
{
    PdScreen()
    {
        // Runs before the targets are written and the element is created, so both meet the
        // conversions in place.
        UseApplicationConversions();
        // The target is written as requested and as answered alike, so the two agree from the
        // start. EXPECT is used since GoogleTest's ASSERT macros return from the function and do
        // not compile in a constructor; tests therefore assert on the element themselves.
        for (const char *context : {"request", "response"})
            EXPECT_TRUE(
                Write(ModulesPath({"dac", "devices", device, context, "calibration_target"}),
                      QStringLiteral("100.0 pC")));
        element = MadeByFactory(QStringLiteral("DacPdCalibration"), device);
        EXPECT_TRUE(element);
        // The element is the context object of the connection, which thereby ends with the element
        // and cannot write to the flag after that.
        if (element)
            QObject::connect(element->findChild<Widgets::PdCalibrationDiagram *>(),
                             &Widgets::PdCalibrationDiagram::calibrationStatusChanged,
                             element.get(), [this] { heard = true; });
    }
    QPushButton *button(const char *name) const
    {
        return Child<QPushButton>(*element, QLatin1String(name));
    }
    QLabel *label(const char *name) const { return Child<QLabel>(*element, QLatin1String(name)); }
    // Appends the calibration to the live entry and waits until the screen heard of it.
    QString showCalibration(const PdCalibrationRecord &calibration)
    {
        // Cleared before the append, so the wait below ends on the notice of this calibration and
        // not on one left from an earlier call.
        heard = false;
        const QString uuid = AppendValue(live, QVariant::fromValue(calibration));
        EXPECT_FALSE(uuid.isEmpty());
        EXPECT_TRUE(Testing::WaitUntil([&] { return heard; }, 10000));
        // The uuid of the appended calibration, by which a test can find it in the log.
        return uuid;
    }
    // Declaration order matters here: the live entry is initialised from the device name. Both are
    // ready before the constructor body uses them, and the unique name keeps the screens of
    // different tests apart.
    QString device = Testing::UniqueName(QStringLiteral("PD-SCREEN"));
    EntryPtr live = LiveEntry(device);
    std::unique_ptr<QWidget> element;
    // Set by the diagram's status signal; showCalibration() waits on it.
    bool heard = false;
};

TEST(CalibrationElement, ModuleFactoryMakesEachModeUnderItsIdentifier)
{
    ASSERT_TRUE(AppConfig());
    const struct
    {
        const char *identifier;
        const char *className;
        // Object name of the stacked page that must be in front; left blank for the input
        // selection, for which no page is checked.
        const char *page;
    } rows[] = {{"DacPdCalibration", "LayoutElements::Calibration", "pagePdCalibration"},
                {"DacTdrCalibration", "LayoutElements::Calibration", "pageTdrCalibration"},
                {"CalibrationInputSelection", "LayoutElements::CalibrationInputSelection", ""}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const auto element = MadeByFactory(row.identifier, Testing::UniqueName("CAL-FACTORY"));
        ASSERT_TRUE(element);
        // Taken from the meta object, so it is the class actually created, with its namespace.
        EXPECT_EQ(QLatin1String(element->metaObject()->className()), QLatin1String(row.className));
        if (*row.page) {
            EXPECT_EQ(
                Child<QStackedWidget>(*element, "swCalibrationType")->currentWidget()->objectName(),
                QLatin1String(row.page));
        }
    }

    // Created under another name: only the warning page, still the calibration attenuation.
    const auto unknown = std::make_unique<Calibration>(
        ElementContext(), ElementOrientation(QStringLiteral("Calibration"), "CAL-UNKNOWN"));
    // Built directly with a name that is neither of the two modes, so the element falls back to
    // its warning page, and there is nothing to save on it.
    EXPECT_EQ(Child<QStackedWidget>(*unknown, "swCalibrationType")->currentWidget()->objectName(),
              QStringLiteral("pageUnknownCalibration"));
    EXPECT_EQ(Child<QLabel>(*unknown, "labelUnknownCalibrationWarning")->text(),
              QStringLiteral("Unknown calibration mode detected. No calibration possible!"));
    EXPECT_TRUE(unknown->findChild<QWidget *>(QStringLiteral("AttenuationSelection")));
    EXPECT_FALSE(Child<QPushButton>(*unknown, "btnSavePdCalibration")->isEnabled());
}

// The element's widgets in their layouts, with their sizes and stretches.
TEST(CalibrationElement, FormHoldsItsWidgetsInTheirLayouts)
{
    ASSERT_TRUE(AppConfig());
    const auto element =
        MadeByFactory(QStringLiteral("DacTdrCalibration"), Testing::UniqueName("CAL-FORM"));
    ASSERT_TRUE(element);
    // Each row gives an object's name, its class and the layout or widget that must hold it. Tests
    // and code reach these objects by name, so renaming or moving one in the form has to be
    // followed here.
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayout", "QVBoxLayout", "Calibration"},
        {"commonControls", "QHBoxLayout", "verticalLayout"},
        {"verticalLayoutCalibrationInput", "QVBoxLayout", "commonControls"},
        {"verticalLayoutGainSelection", "QVBoxLayout", "commonControls"},
        {"swCalibrationType", "QStackedWidget", "verticalLayout"},
        {"pageTdrCalibration", "QWidget", "swCalibrationType"},
        {"verticalLayoutTdrCalibration", "QVBoxLayout", "pageTdrCalibration"},
        {"verticalLayoutTdrControls", "QVBoxLayout", "verticalLayoutTdrCalibration"},
        {"horizontalLayoutTdrMainContainer", "QHBoxLayout", "verticalLayoutTdrCalibration"},
        {"verticalLayoutTdrOptions", "QVBoxLayout", "horizontalLayoutTdrMainContainer"},
        {"verticalLayoutTdrMain", "QVBoxLayout", "horizontalLayoutTdrMainContainer"},
        {"verticalLayoutTdrDiagram", "QVBoxLayout", "verticalLayoutTdrMain"},
        {"horizontalLayoutTdrNavigation", "QHBoxLayout", "verticalLayoutTdrMain"},
        {"btnAcquisition", "QPushButton", "horizontalLayoutTdrNavigation"},
        {"horizontalLayoutTdrError", "QHBoxLayout", "horizontalLayoutTdrNavigation"},
        {"lblTdrSaveNote", "QLabel", "horizontalLayoutTdrNavigation"},
        {"tbOptionsCollapse", "QPushButton", "horizontalLayoutTdrNavigation"},
        {"horizontalLayoutCableModifications", "QHBoxLayout", "horizontalLayoutTdrNavigation"},
        {"pagePdCalibration", "QWidget", "swCalibrationType"},
        {"verticalLayout_2", "QVBoxLayout", "pagePdCalibration"},
        {"verticalLayoutPdDiagram", "QVBoxLayout", "verticalLayout_2"},
        {"horizontalLayoutProgress", "QHBoxLayout", "verticalLayout_2"},
        {"btnPdAcquisition", "QPushButton", "horizontalLayoutProgress"},
        {"horizontalLayoutPdError", "QHBoxLayout", "horizontalLayoutProgress"},
        {"wError", "QWidget", "horizontalLayoutPdError"},
        {"horizontalLayout", "QHBoxLayout", "wError"},
        {"lblCalibrationIcon", "QLabel", "horizontalLayout"},
        {"lblCalibrationStatus", "QLabel", "horizontalLayout"},
        {"pbCalibrationProgress", "QProgressBar", "horizontalLayout"},
        {"lblPdSaveNote", "QLabel", "horizontalLayoutProgress"},
        {"btnSavePdCalibration", "QPushButton", "horizontalLayoutProgress"},
        {"pageUnknownCalibration", "QWidget", "swCalibrationType"},
        {"gridLayout_2", "QGridLayout", "pageUnknownCalibration"},
        {"labelUnknownCalibrationWarning", "QLabel", "gridLayout_2"}};
    // The rows that do not hold are joined into one text, so a failure names all of them instead
    // of stopping at the first.
    EXPECT_EQ(Testing::FormObjectsNotHeld(*element, rows).join("; ").toStdString(), "");
    EXPECT_EQ(Child<QPushButton>(*element, "btnAcquisition")->minimumWidth(), 150);
    EXPECT_EQ(Child<QPushButton>(*element, "tbOptionsCollapse")->minimumWidth(), 150);
    // Equal minimum and maximum fix the icon at 30 by 30, whatever the status text beside it
    // needs.
    EXPECT_EQ(Child<QLabel>(*element, "lblCalibrationIcon")->minimumSize(), QSize(30, 30));
    EXPECT_EQ(Child<QLabel>(*element, "lblCalibrationIcon")->maximumSize(), QSize(30, 30));
    EXPECT_EQ(Child<QProgressBar>(*element, "pbCalibrationProgress")->maximumHeight(), 20);
    const auto *navigation = Child<QHBoxLayout>(*element, "horizontalLayoutTdrNavigation");
    // Index 2 is the save note: the acquisition button is item 0 of this layout and the error
    // layout item 1.
    EXPECT_EQ(navigation->stretch(2), 1) << "the save note takes the spare width";
}

TEST(CalibrationElement, GainAdviceFollowsStatusAndSaturationOfTheLiveCalibration)
{
    ASSERT_TRUE(AppConfig());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    QPushButton *save = screen.button("btnSavePdCalibration");
    QWidget *warning = Child<QWidget>(*screen.element, "wError");
    // Before any calibration has arrived there is neither something to save nor something to warn
    // about.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(warning->isVisible());
    // The limits themselves count as acceptable. 15 is below 20 and asks for higher gain, 95 is
    // above 90 and asks for lower gain, while exactly 20 and exactly 90 get the general text about
    // the missing stable signal. Without "not calibrated" there is no advice at all.
    const struct
    {
        const char *status;
        double saturation;
        QString advice;
    } rows[] = {
        {"not calibrated", 15.0,
         "Saturation must be greater than 20 %. Please select higher gain!"},
        {"not calibrated", 20.0, "Could not find stable calibration signal!"},
        {"not calibrated", 95.0, "Saturation must be smaller than 90 %. Please select lower gain!"},
        {"not calibrated", 90.0, "Could not find stable calibration signal!"},
        {"calibrated", 50.0, QString()},
        {"calibration running", 50.0, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(
            QStringLiteral("%1 at %2 %").arg(row.status).arg(row.saturation).toStdString());
        // Returns once the screen has heard of the calibration, so the checks below read the
        // widgets without polling.
        screen.showCalibration(PdCalibration(row.saturation, row.status, 1.0, {0.5}));
        // Warning and save button are opposites: advice on display means the calibration cannot be
        // saved.
        const bool advised = !row.advice.isEmpty();
        EXPECT_EQ(warning->isVisible(), advised);
        EXPECT_EQ(save->isEnabled(), !advised);
        if (advised) {
            EXPECT_EQ(screen.label("lblCalibrationStatus")->text(), row.advice);
            EXPECT_FALSE(screen.label("lblCalibrationIcon")->pixmap(Qt::ReturnByValue).isNull());
            // Advice and progress share the error area, and only one of them is shown.
            EXPECT_FALSE(
                Child<QProgressBar>(*screen.element, "pbCalibrationProgress")->isVisible());
        }
    }
}

TEST(CalibrationElement, EveryRefreshWithoutAFailedCalibrationEnablesSave)
{
    ASSERT_TRUE(AppConfig());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    QPushButton *save = screen.button("btnSavePdCalibration");
    // A checked acquisition disables it; the sequence's next status enables it again, before any
    // calibration was shown.
    screen.button("btnPdAcquisition")->click();
    // Starting an acquisition takes the save button away at once, before any answer of the device.
    EXPECT_FALSE(save->isEnabled());
    const QString status =
        ModulesPath({"dac", "devices", screen.device, "calibration_sequence_status"});
    ASSERT_TRUE(Write(status, QStringLiteral("running")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    // Disabled by hand, so that the refresh caused by the language change has something to undo.
    save->setEnabled(false);
    QEvent languageChange(QEvent::LanguageChange);
    // Sent to the application object, as Qt itself does when a translator is installed, and not to
    // the element.
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_TRUE(save->isEnabled());
}

TEST(CalibrationElement, AcquisitionTogglesWriteTheRequestAndFollowWhoeverWritesIt)
{
    ASSERT_TRUE(AppConfig());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    const QString request =
        ModulesPath({"dac", "devices", screen.device, "request", "start_acquisition"});
    // A good calibration comes first because the save button must be enabled before the click can
    // be seen to disable it.
    screen.showCalibration(PdCalibration(50.0, "calibrated", 1.0, {0.5}));
    QPushButton *toggle = screen.button("btnPdAcquisition");
    QPushButton *save = screen.button("btnSavePdCalibration");
    ASSERT_TRUE(save->isEnabled());
    // Planted so that the clearing of an old note by a new acquisition becomes visible.
    screen.label("lblPdSaveNote")->setText(QStringLiteral("earlier note"));

    QTest::mouseClick(toggle, Qt::LeftButton);
    // The stored request is what counts for the device; the state of the button is checked after
    // it.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(request).toBool(); }));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(screen.label("lblPdSaveNote")->text().isEmpty());

    // Unchecking writes false and leaves the save button as it was.
    save->setEnabled(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !Read(request).toBool(); }));
    // The notice of the earlier write can still arrive: the toggle follows the stored value.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !toggle->isChecked(); }));
    EXPECT_TRUE(save->isEnabled());

    // Another writer of the request: both toggles follow.
    ASSERT_TRUE(Write(request, true));
    // btnAcquisition lies on the TDR page, which is not the one in front. Both toggles belong to
    // the same element and follow the same request, so the hidden one has to change as well.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return toggle->isChecked() && screen.button("btnAcquisition")->isChecked(); }));
    ASSERT_TRUE(Write(request, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !toggle->isChecked(); }));
}

TEST(CalibrationElement, LanguageChangeEmptiesTheSaveNoteAndShowsTheAdviceAgain)
{
    ASSERT_TRUE(AppConfig());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    // 15 % saturation without a calibration gives the advice to select a higher gain, which is
    // remembered here for the comparison after the language change.
    screen.showCalibration(PdCalibration(15.0, "not calibrated", 1.0, {0.5}));
    const QString advice = screen.label("lblCalibrationStatus")->text();
    ASSERT_FALSE(advice.isEmpty());
    screen.label("lblPdSaveNote")->setText(QStringLiteral("Calibration Saved: 10:00:00"));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    // The note holds a finished text with a time and is dropped rather than translated; the advice
    // is derived from the calibration again and therefore returns.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return screen.label("lblPdSaveNote")->text().isEmpty(); }));
    EXPECT_EQ(screen.label("lblCalibrationStatus")->text(), advice);
    EXPECT_TRUE(Child<QWidget>(*screen.element, "wError")->isVisible());
}

// Stands in for an element the TDR page places when the module offers none under the name.
class PlacedProbe : public Shared::Layout::LayoutElementWidget,
                    public CommonDRELM::Devices::DacDeviceContextVisitor
{
public:
    // Both bases get the same orientation: the first makes this a widget that the page can place,
    // the second takes the device from it, which the test reads through getDeviceIdentification().
    PlacedProbe(const Context &context, const Shared::Layout::Orientation &orientation)
        : Shared::Layout::LayoutElementWidget(orientation, nullptr)
        , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation, "serial_number")
    {
        setObjectName(orientation.elementName);
    }
};

TEST(CalibrationElement, TdrPageHandsPlacedElementsItsInstanceWithoutSpecificationOptions)
{
    ASSERT_TRUE(AppConfig());
    auto &factory = Shared::Layout::GetModuleLayoutElementsFactory();
    // The factory is shared by the whole process, so a probe registered here stays for later
    // tests. An element already registered under the name is left alone, and the checks below hold
    // for it as well as for the probe.
    for (const QString &name : {QStringLiteral("TDRControl"), QStringLiteral("TDROptions")}) {
        if (!factory.isProductRegistered(name))
            factory.registerProduct(
                name, [](const Context &context, const Shared::Layout::Orientation &orientation) {
                    return Shared::Layout::QWidgetPtr(new PlacedProbe(context, orientation));
                });
    }
    const QString serial = Testing::UniqueName(QStringLiteral("TDR-PLACED"));
    Shared::Layout::Orientation orientation =
        ElementOrientation(QStringLiteral("DacTdrCalibration"), serial);
    // A specification option becomes a dynamic property of the element, not of the placed ones.
    orientation.specificationElement.setOptions(QJsonObject{{"calibrationProbe", "tdr"}});
    // Constructed directly, since MadeByFactory() builds its own orientation and has no way to
    // pass the option on.
    Calibration element(ElementContext(), orientation);
    EXPECT_EQ(element.property("calibrationProbe").toString(), QStringLiteral("tdr"));
    for (const char *layoutName : {"verticalLayoutTdrControls", "verticalLayoutTdrOptions"}) {
        SCOPED_TRACE(layoutName);
        auto *layout = element.findChild<QLayout *>(QLatin1String(layoutName));
        // The layout is tested first, so a missing one fails the assertion instead of being
        // dereferenced.
        ASSERT_TRUE(layout && layout->count() == 1);
        QWidget *placed = layout->itemAt(0)->widget();
        // Casts across from the widget to the device visitor, so nothing is assumed about the
        // class of the placed element except that it knows its device.
        const auto *device = dynamic_cast<CommonDRELM::Devices::DacDeviceContextVisitor *>(placed);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->getDeviceIdentification(), serial);
        // An invalid variant means that the property was never set, which is stricter than an
        // empty value.
        EXPECT_FALSE(placed->property("calibrationProbe").isValid());
    }

    // The options toggle writes and follows <device>/tdr/tdr_show_options.
    const QString showOptions = ModulesPath({"dac", "devices", serial, "tdr", "tdr_show_options"});
    // Shown here, as the direct construction does not do it and the click below needs a visible
    // button.
    element.show();
    auto *toggle = Child<QPushButton>(element, "tbOptionsCollapse");
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The first half checks button to stored value, the write after it the way back from stored
    // value to button.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(showOptions).toBool(); }));
    ASSERT_TRUE(Write(showOptions, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !toggle->isChecked(); }));
}

TEST(CalibrationElement, SaveKeepsTheNewestActiveLiveCalibrationOnce)
{
    ASSERT_TRUE(AppConfig());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    QPushButton *save = screen.button("btnSavePdCalibration");
    // The signal input level is what tells this calibration from the later one of 2.00 nC.
    const PdCalibrationRecord first = PdCalibration(50.0, "calibrated", 1.0, {0.5}, "500.0 pC");
    const QString firstUuid = screen.showCalibration(first);
    ASSERT_TRUE(save->isEnabled());

    Testing::LogCapture log;
    QTest::mouseClick(save, Qt::LeftButton);
    const EntryPtr stored = StoredEntry(screen.device);
    // The save is complete when the stored entry holds exactly one element.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ElementValues(stored).size() == 1; }));
    EXPECT_TRUE(log.contains("Calibration::on_btnSavePdCalibration_clicked() saved calibration=" +
                             firstUuid));
    EXPECT_EQ(
        ElementValues(stored).constFirst().value<PdCalibrationRecord>().get("SignalInputLevel"),
        QStringLiteral("500.0 pC"));
    // Only the fixed part is compared, since the time of the save follows it.
    EXPECT_TRUE(screen.label("lblPdSaveNote")->text().startsWith("Calibration Saved: "));
    // What has been saved cannot be saved twice: the button stays off until another calibration
    // arrives.
    EXPECT_FALSE(save->isEnabled());

    // A newer live calibration saved again replaces the stored one.
    screen.showCalibration(PdCalibration(60.0, "calibrated", 1.0, {0.5}, "2.00 nC"));
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // Count and content are polled together. A count of 1 alone would already be true with the
    // first calibration still stored, and the content alone would not show that the old one is
    // gone.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const auto values = ElementValues(stored);
        return values.size() == 1 && values.constFirst().value<PdCalibrationRecord>().get(
                                         "SignalInputLevel") == "2.00 nC";
    }));
}

TEST(CalibrationElement, SaveWithoutAnActiveCalibrationWarnsAndKeepsTheStoredOne)
{
    ASSERT_TRUE(AppConfig());
    const struct
    {
        const char *name;
        QVariant value;
        bool active;
        // Part of the log message expected for the row; each of the two reasons for not saving has
        // its own.
        const char *warning;
    } rows[] = {
        {"inactive", QVariant::fromValue(PdCalibration(50.0, "calibrated", 1.0, {0.5})), false,
         "failed to save calibration, no live data"},
        {"no calibration", QVariant(QStringLiteral("pulse")), true,
         "live value is no calibration, nothing saved"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PdScreen screen;
        ASSERT_TRUE(screen.element);
        QPushButton *save = screen.button("btnSavePdCalibration");
        // A good calibration is shown first because it is what enables the save button; the row's
        // value then takes its place as the newest one.
        screen.showCalibration(PdCalibration(50.0, "calibrated", 1.0, {0.5}));
        ASSERT_TRUE(save->isEnabled());
        // Appended without showCalibration(), which accepts only calibration records and waits for
        // the screen to report one.
        const QString uuid = AppendValue(screen.live, row.value);
        ASSERT_FALSE(uuid.isEmpty());
        if (!row.active) {
            ASSERT_TRUE(screen.live->getManipulationInterface()->changeDataElementActivationByUuid(
                uuid, false));
            // No element at all may be active any more, the calibration shown before included, or
            // the click would find live data.
            ASSERT_TRUE(Testing::WaitUntil([&] {
                return screen.live->getQueryInterface()->getNumberOfDataElements(
                           Bramlet::AppData::ActiveElements) == 0;
            }));
        }
        Testing::LogCapture log;
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(log.contains(QLatin1String(row.warning)));
        EXPECT_FALSE(log.contains(QStringLiteral("saved calibration=")));
        EXPECT_TRUE(ElementValues(StoredEntry(screen.device)).isEmpty());
        EXPECT_TRUE(screen.label("lblPdSaveNote")->text().isEmpty());
        // The button stays enabled after a failed save, so the user can try again, in contrast to
        // a successful one, which disables it.
        EXPECT_TRUE(save->isEnabled());
    }
}

TEST(CalibrationElement, PdScreenDrawsTheLiveCalibrationWithTheDiagramModule)
{
    ASSERT_TRUE(AppConfig());
    // The diagram module is brought in before the screen is built, as the marker below can only be
    // drawn with it.
    ASSERT_TRUE(DiagramRepository());
    PdScreen screen;
    ASSERT_TRUE(screen.element);
    // 60 % lies within 20 to 90, so the gain is not the matter, yet "not calibrated" still brings
    // up the warning and keeps the save button off.
    screen.showCalibration(PdCalibration(60.0, "not calibrated", 1.2, {0.8, -0.3, 0.5}));
    // The marker is found by its colour; its appearance shows that the calibration has reached the
    // plot.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return MarkerOfColour(*screen.element, QColor(QStringLiteral("#D45400"))) != nullptr;
    }));
    EXPECT_TRUE(Child<QWidget>(*screen.element, "wError")->isVisible());
    EXPECT_FALSE(screen.button("btnSavePdCalibration")->isEnabled());
    // The condition never holds, so this just lets events run for 300 ms and the screen finish
    // painting before the picture.
    Testing::WaitUntil([] { return false; }, 300);
    Screenshot(*screen.element, QStringLiteral("PdCalibrationScreen"));
}

} // namespace
} // namespace PellwickPdCalibrationTests
