// The test voltages of a running procedure: building, navigating and inserting shots.
#include <CommonDRELM/Data/Procedure.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include "Devices/DeviceTestSupport.h"

#include <Testing/LogCapture.h>

#include <QCoreApplication>

#include <cmath>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Data::Procedure;

// Sets the application's language to the C locale for its lifetime, so that voltages are formatted
// with a decimal point, as in "5.00 kV", whatever the machine's locale. It needs an existing
// application object.
struct ProcedureRunLanguage
{
    ProcedureRunLanguage()
    {
        QCoreApplication::instance()->setProperty("current_language", QLocale::c());
    }
    ~ProcedureRunLanguage()
    {
        // Setting an invalid variant removes the dynamic property, so later tests do not inherit
        // the language.
        QCoreApplication::instance()->setProperty("current_language", QVariant());
    }
};

// A procedure of a context of its own that formats voltages with the suite's conversions.
class ProcedureRun : public ::testing::Test
{
protected:
    // The order matters: the conversions must be loaded into the context before the procedure is
    // initialised with one of them by name. A failed assertion here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName("procedure")});
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
        ASSERT_TRUE(procedure.initialize(context, "DrelmHighVoltageConversion"));
    }

    Shared::GuiContexts::ReaderInterface::ConstPtr context;
    // Declared before the procedure, so the language is set when the procedure is constructed and
    // is removed after its destruction.
    ProcedureRunLanguage language;
    Procedure procedure;
};

TEST_F(ProcedureRun, AbsoluteStepsAreNavigatedToTheEndAndBack)
{
    EXPECT_TRUE(procedure.isValid());
    ASSERT_TRUE(procedure.refreshCompleteProcedure("absolute", {5, 10}));
    EXPECT_EQ(procedure.getNumberOfShots(), 2);
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), 5);
    EXPECT_EQ(procedure.getNextShotValueAsDouble(), 10);
    // A voltage of -1 stands for "no such shot"; the text getters return an empty string in that
    // case.
    EXPECT_EQ(procedure.getPreviousShotValueAsDouble(), -1);
    EXPECT_EQ(procedure.getCurrentShotValue(), "5.00 kV");
    EXPECT_EQ(procedure.getPreviousShotValue(), QString());
    // Navigation does not wrap around: going back from the first shot is refused.
    EXPECT_FALSE(procedure.selectNewShot(Procedure::Previous));

    EXPECT_TRUE(procedure.selectNewShot(Procedure::Next));
    EXPECT_FALSE(procedure.hasNextShot());
    EXPECT_EQ(procedure.getNextShotValue(), QString());
    // From the last shot "next" reaches the end: no current shot, the last one is previous.
    EXPECT_TRUE(procedure.selectNewShot(Procedure::Next));
    // The end is a position of its own, one past the last shot: two shots have the indices 0 and
    // 1, and the end is 2.
    EXPECT_EQ(procedure.getCurrentShotIndex(), 2);
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), -1);
    EXPECT_EQ(procedure.getCurrentShotValue(), QString());
    EXPECT_EQ(procedure.getPreviousShotValueAsDouble(), 10);
    EXPECT_FALSE(procedure.selectNewShot(Procedure::Next));

    EXPECT_TRUE(procedure.selectNewShot(Procedure::ToStart));
    EXPECT_EQ(procedure.getCurrentShotIndex(), 0);
    EXPECT_TRUE(procedure.selectNewShot(Procedure::ToEnd));
    EXPECT_EQ(procedure.getCurrentShotIndex(), 2);
    // A bare number cast to a navigation is accepted here, not refused.
    EXPECT_TRUE(procedure.selectNewShot(Procedure::Navigation(9)));

    // A negative voltage of an absolute procedure has no text.
    ASSERT_TRUE(procedure.refreshCompleteProcedure("absolute", {-3}));
    EXPECT_EQ(procedure.getCurrentShotValue(), QString());
}

TEST_F(ProcedureRun, InsertedShotsFollowTheCurrentOneAndBecomeCurrent)
{
    ASSERT_TRUE(procedure.refreshCompleteProcedure("absolute", {5, 10, 15}));
    ASSERT_TRUE(procedure.selectNewShot(Procedure::Next));
    // The text is converted with its unit to 18 and placed behind the current 10, giving 5, 10,
    // 18, 15. Shots keep the order of insertion and are not sorted by voltage.
    EXPECT_TRUE(procedure.insertNewShot("18 kV", "QString"));
    EXPECT_EQ(procedure.getCurrentShotIndex(), 2);
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), 18);
    EXPECT_EQ(procedure.getNumberOfShots(), 4);
    EXPECT_EQ(procedure.getNextShotValueAsDouble(), 15);

    ASSERT_TRUE(procedure.selectNewShot(Procedure::ToEnd));
    // At the end there is no current shot to follow, so the new one is appended: index 4 was the
    // end and now holds 20.5 as the current shot.
    EXPECT_TRUE(procedure.insertNewShot("20.5 kV", "QString"));
    EXPECT_EQ(procedure.getCurrentShotIndex(), 4);
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), 20.5);

    const QVariant refused[] = {QVariant(0), QVariant(-4.0), QVariant("no voltage"),
                                QVariant(std::nan("")), QVariant()};
    for (const QVariant &value : refused) {
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_FALSE(procedure.insertNewShot(value, "any"));
    }
    // The refused values left the list as it was: three shots from the refresh plus two inserted.
    EXPECT_EQ(procedure.getNumberOfShots(), 5);
}

// A plain test without the fixture, whose SetUp would initialise the procedure.
TEST(ProcedureRunWithoutContext, RefreshBeforeInitialisationKeepsNothingAndFails)
{
    Procedure procedure;
    EXPECT_FALSE(procedure.isValid());
    EXPECT_FALSE(procedure.refreshCompleteProcedure("absolute", {1, 2}));
    EXPECT_EQ(procedure.getNumberOfShots(), 0);
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), -1);
    // Without shots even going to the start is refused, although it succeeds on a filled
    // procedure.
    EXPECT_FALSE(procedure.selectNewShot(Procedure::ToStart));
    EXPECT_FALSE(procedure.selectNewShot(Procedure::Previous));
}

TEST_F(ProcedureRun, RelativeStepsAreScaledByTheCurrentCablesU0)
{
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    const auto catalogue = entries->addDataEntry(
        QString(), CommonDRELM::Entries::Cable::CableV1::Category(), "drelm",
        Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<CommonDRELM::Entries::Cable::CableV1>(),
        Bramlet::AppData::Volatile);
    ASSERT_TRUE(catalogue);
    // Appends a cable with the given U0 and returns the identifier by which the "current"
    // attribute refers to it.
    const auto append = [&](const QVariant &u0) {
        auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
        cable->set("U0", u0);
        return catalogue->getManipulationInterface()->appendDataElement(
            1, Bramlet::AppData::parsed, QVariant::fromValue(cable),
            Bramlet::Notification::PostCreate);
    };
    const QString cable = append(12.0);
    // The cable exists but its U0 is not a number, so this failure can be told apart from that of
    // a missing cable.
    const QString unreadable = append(QString("twelve"));
    const QString current = ModulesPath(context, {"catalog", "dac", "cable", "current"});
    // The attribute is created after the procedure was initialised, so the cable has to be looked
    // up later than that.
    ASSERT_TRUE(CreateAttribute(current, cable));

    ASSERT_TRUE(procedure.refreshCompleteProcedure("relative", {0.5, 1.0}));
    // Relative steps are multiples of U0: 0.5 x 12 = 6 and 1.0 x 12 = 12.
    EXPECT_EQ(procedure.getCurrentShotValueAsDouble(), 6);
    EXPECT_EQ(procedure.getNextShotValueAsDouble(), 12);

    const struct
    {
        QString uuid;
        const char *warning;
    } failures[] = {
        {unreadable, "failed to retrieve u0 from the cable"},
        {"no-such-cable", "failed to retrieve cable with uuid=no-such-cable"},
    };
    for (const auto &row : failures) {
        SCOPED_TRACE(row.warning);
        // Changing the attribute is enough to make the next refresh use another cable; the
        // procedure is not initialised again.
        ASSERT_TRUE(WriteAttribute(current, row.uuid));
        Testing::LogCapture capture;
        EXPECT_FALSE(procedure.refreshCompleteProcedure("relative", {0.5}));
        // A failed refresh also discards the earlier shots: the two from the successful refresh
        // are gone.
        EXPECT_EQ(procedure.getNumberOfShots(), 0);
        EXPECT_TRUE(capture.contains(row.warning));
    }
    Testing::LogCapture capture;
    // The type is compared with regard to case, so "Relative" is not taken for "relative".
    EXPECT_FALSE(procedure.refreshCompleteProcedure("Relative", {0.5}));
    EXPECT_TRUE(capture.contains("received unknown procedure type=Relative"));
    // The catalogue entry was added to the application's repository, not to the fixture's context,
    // so the test removes it itself.
    EXPECT_TRUE(entries->removeDataEntry(catalogue->getUuid()));
}

} // namespace
} // namespace TrastorTests
