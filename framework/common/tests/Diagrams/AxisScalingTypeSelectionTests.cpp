/*
 * Checks a combo box that offers the scaling types of an axis and is bound to a repository
 * attribute. SetUp gives each case a context and an attribute path of its own; the test then
 * creates the attribute, or leaves it out, and builds the widget through make. The cases go both
 * ways: a written attribute moves the current item, and a picked item is written to the attribute.
 * Results that depend on an update are polled with WaitUntil instead of being read at once.
 */
#include "Bindings/BindingsTestSupport.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Diagrams/AxisScalingTypeSelection.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include "Testing/Helpers.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Shared::Diagrams::AxisScalingType;
using Utilities::Diagrams::AxisScalingTypeSelection;

// A bottom axis titled "Time" allowing the given scaling types, and the attribute
// "scaling_type" of a modules context of its own.
class AxisScalingTypeSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs without
        // the core.
        ASSERT_TRUE(BindingsTests::FrameworkCoreLoaded());
        // GoogleTest builds a new fixture object for each test, so the counter must be static to
        // go on counting. The cases of one run get case_0, case_1 and so on, and none finds an
        // attribute that another one created.
        static int counter = 0;
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"axis_scaling_tests", QStringLiteral("case_%1").arg(counter++)});
        path = Utilities::GuiContextVisitor(context).getAttributePath(Shared::GuiContexts::Modules,
                                                                      "scaling_type");
    }

    std::unique_ptr<AxisScalingTypeSelection> make(const QList<AxisScalingType> &allowed)
    {
        using namespace Shared::Diagrams;
        using namespace Shared::Diagrams::Specification;
        // The title is given only under "default", so the caption reads "Time" whatever language
        // the widget asks for.
        const auto axis = std::make_shared<AxisSpecification>(
            QwtPlot::xBottom, allowed,
            QList<AxisScalingAdjustmentProvider>{AxisScalingAdjustmentAutomatic}, AxisDomainNumeric,
            DiagramFont(), AxisDivisionSpecification(), QMap<QString, QString>{{"default", "Time"}},
            QMap<QString, QString>{}, std::make_shared<AxisOptionsSpecification>(), true, false,
            false);
        return std::make_unique<AxisScalingTypeSelection>(
            context, axis, Shared::GuiContexts::Modules, "scaling_type");
    }
    // Looks the box up by object name and gives null if the widget has no such child, so renaming
    // the box breaks every test here.
    static QComboBox *box(AxisScalingTypeSelection &selection)
    {
        return selection.findChild<QComboBox *>("cbAxisScalingType");
    }
    // Reads the item data, not the shown text: the data holds the name that is stored in the
    // attribute, while the text is meant for display.
    static QStringList names(QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemData(i).toString();
        return list;
    }

    Shared::GuiContexts::ReaderInterface::ConstPtr context;
    QString path;
};

TEST_F(AxisScalingTypeSelectionTest, ListsTheAllowedTypesAndSelectsTheStoredOne)
{
    // The attribute has to exist before the widget is built, because the initial item is taken
    // from it. "logarithmic" is the second allowed type, hence index 1 below.
    ASSERT_TRUE(BindingsTests::CreateAttribute(path, QString("logarithmic")));
    const auto selection =
        make({Shared::Diagrams::AxisScalingLinear, Shared::Diagrams::AxisScalingLogarithmic});
    QComboBox *combo = box(*selection);
    ASSERT_TRUE(combo);
    EXPECT_EQ(names(combo), QStringList({"linear", "logarithmic"}));
    EXPECT_EQ(combo->itemText(0), Shared::Diagrams::GetAxisScalingDisplayNames().value(
                                      Shared::Diagrams::AxisScalingLinear));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(selection->findChild<QLabel *>("lblCaption")->text(),
              "Select the axis scaling type for Time axis:");
    EXPECT_EQ(selection->objectName(), "AxisScalingTypeSelection");
    EXPECT_TRUE(qobject_cast<Utilities::GuiContextVisitor *>(selection.get()));
    EXPECT_EQ(BindingsTests::ReadAttribute(path).toString(), "logarithmic")
        << "building the box writes nothing";
}

TEST_F(AxisScalingTypeSelectionTest, WithoutAReadableAttributeTheFirstTypeIsSelected)
{
    // No attribute is created here. The order is the reverse of the test above, so "logarithmic"
    // at index 0 shows that the position in the list decides and not a preference for linear.
    const auto selection =
        make({Shared::Diagrams::AxisScalingLogarithmic, Shared::Diagrams::AxisScalingLinear});
    EXPECT_EQ(box(*selection)->currentIndex(), 0);
    EXPECT_EQ(box(*selection)->currentData().toString(), "logarithmic");
}

TEST_F(AxisScalingTypeSelectionTest, FollowsTheAttributeWithoutWritingBack)
{
    // Starts on index 1, so that the later update to "linear" is a visible move to index 0.
    ASSERT_TRUE(BindingsTests::CreateAttribute(path, QString("logarithmic")));
    const auto selection =
        make({Shared::Diagrams::AxisScalingLinear, Shared::Diagrams::AxisScalingLogarithmic});
    QComboBox *combo = box(*selection);

    // Every update of the attribute, as the repository reports it.
    Utilities::NotificationWrapper updates(BindingsTests::AppConfig(), path, true, false);
    QStringList written;
    updates.connectUpdateHandler(std::function<void(const QString &)>(
        [&written](const QString &value) { written << value; }));
    // The handler is connected before the wrapper becomes active, so no update can arrive
    // unrecorded.
    updates.setActive(true);

    ASSERT_EQ(BindingsTests::WriteAttribute(path, QString("linear")),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([combo] { return combo->currentIndex() == 0; }));

    // A name the axis does not allow leaves no current item.
    ASSERT_EQ(BindingsTests::WriteAttribute(path, QString("logarithmic_positive")),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([combo] { return combo->currentIndex() == -1; }));
    EXPECT_TRUE(Testing::WaitUntil([&written] { return written.size() >= 2; }));
    // The condition never holds, so this lets the whole timeout pass and its result is ignored. If
    // the box wrote back what it had just followed, that would show up as a further entry in the
    // list compared next.
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(written, QStringList({"linear", "logarithmic_positive"}));
    EXPECT_EQ(BindingsTests::ReadAttribute(path).toString(), "logarithmic_positive");
}

TEST_F(AxisScalingTypeSelectionTest, PickingAnItemWritesItsName)
{
    ASSERT_TRUE(BindingsTests::CreateAttribute(path, QString("linear")));
    const auto selection =
        make({Shared::Diagrams::AxisScalingLinear, Shared::Diagrams::AxisScalingLogarithmic,
              Shared::Diagrams::AxisScalingLogarithmicPositive});
    QComboBox *combo = box(*selection);
    // QComboBox signals a changed index only when it differs from the current one. The stored
    // "linear" puts the box on index 0, so going to 2 is a real change.
    combo->setCurrentIndex(2);
    EXPECT_TRUE(Testing::WaitUntil([this] {
        return BindingsTests::ReadAttribute(path).toString() == "logarithmic_positive";
    }));
}

} // namespace
