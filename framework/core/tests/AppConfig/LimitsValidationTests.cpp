/*
 * Checks the numeric limit validations directly, without files or backends. A helper asks the
 * validation repository for a validation by its type key and hands it limits as child attributes;
 * the tests then call validate() or inspect the children. The outcome is Valid, Failed,
 * Incompatible or Adjusted, and in the last case the passed value is replaced. One test attaches
 * validations to a parent, which fills in the limits that were left out, and another maps the type
 * keys to the template instances behind them.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>
#include <Bramlet/AppConfig/Validation/LimitsValidation.h>

#include <limits>

using Bramlet::AppConfig::Validation::AttributeValidationInterface;
using Bramlet::AppConfig::Validation::LimitsValidation;
using Bramlet::AppConfig::Validation::ValidationResult;

namespace {

using LimitsValidationTestChildren = QList<QPair<QString, QVariant>>;

// Returns null when the repository knows no such type, and then skips the children, so callers
// that need a validation must check the result. It uses EXPECT because the ASSERT macros cannot be
// used in a function that returns a value.
AttributeValidationInterface::Ptr
LimitsValidationTestMake(const QString &type, const LimitsValidationTestChildren &children)
{
    const auto validation =
        Bramlet::AppConfig::Validation::AttributeValidationRepository::getInstance()
            ->createValidation(type, AppConfigTests::UniqueName(QStringLiteral("limits")));
    for (const auto &child : children) {
        if (validation) {
            EXPECT_TRUE(validation->addChild(
                AppConfigTests::MakeAttribute(child.first, child.second), nullptr))
                << qPrintable(child.first);
        }
    }
    return validation;
}

} // namespace

class LimitsValidationCheck : public AppConfigTests::RepositoryFixture
{};

TEST_F(LimitsValidationCheck, ComparesOrClipsEveryNumericType)
{
    using namespace Bramlet::AppConfig::Validation;
    const LimitsValidationTestChildren int0to100 = {{"Minimum", 0}, {"Maximum", 100}};
    const LimitsValidationTestChildren int0to100Clipped = {
        {"Minimum", 0}, {"Maximum", 100}, {"Clipping", true}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row is one call of validate() on a fresh validation. The inputs are often of a wider
    // type than the limits, to show that they are compared before they are narrowed.
    const struct
    {
        const char *type;
        // Limits are brought to the validation's own type. For int, 2.9 acts as 2 and -2.9 as -2,
        // and 1e10 acts as the largest int. A qlonglong Maximum of 9007199254740993, which a
        // double cannot hold, acts as 9007199254740992.
        LimitsValidationTestChildren children;
        // 4294967346 is 2^32 + 50 and would be a valid 50 if it were cut down to an int first. In
        // the same way 40000 as a short would be -25536 and be clipped to the wrong end, -10
        // instead of 10.
        QVariant input;
        // Text that is no number, or an invalid QVariant, is Incompatible even with clipping. With
        // clipping, a value within the limits that has another type is still Adjusted: the text
        // "50" becomes the int 50.
        ValidationResult result;
        // Used only for Adjusted rows. If Minimum lies above Maximum, the minimum wins: 5 between
        // 10 and 0 becomes 10. NaN is clipped to the minimum as well.
        QVariant adjusted;
    } rows[] = {
        {"limits_int", int0to100, 0, Valid, {}},
        {"limits_int", int0to100, 100, Valid, {}},
        {"limits_int", int0to100, -1, Failed, {}},
        {"limits_int", int0to100, 101, Failed, {}},
        {"limits_int", int0to100, QStringLiteral("50"), Valid, {}},
        {"limits_int", int0to100, QStringLiteral("abc"), Incompatible, {}},
        {"limits_int", int0to100, QVariant(), Incompatible, {}},
        {"limits_int", int0to100, qlonglong(4294967346), Failed, {}},
        {"limits_int", int0to100Clipped, 150, Adjusted, 100},
        {"limits_int", int0to100Clipped, -5, Adjusted, 0},
        {"limits_int", int0to100Clipped, QStringLiteral("50"), Adjusted, 50},
        {"limits_int", int0to100Clipped, QStringLiteral("abc"), Incompatible, {}},
        {"limits_int", {{"Minimum", 10}, {"Maximum", 0}}, 5, Failed, {}},
        {"limits_int", {{"Minimum", 10}, {"Maximum", 0}, {"Clipping", true}}, 5, Adjusted, 10},
        {"limits_int", {{"Minimum", 2.9}}, 2, Valid, {}},
        {"limits_int", {{"Minimum", 2.9}}, 1, Failed, {}},
        {"limits_int", {{"Minimum", -2.9}}, -2, Valid, {}},
        {"limits_int", {{"Minimum", -2.9}}, -3, Failed, {}},
        {"limits_int", {{"Maximum", 1e10}}, std::numeric_limits<int>::max(), Valid, {}},
        {"limits_int", {{"Maximum", 1e10}}, qlonglong(2147483648), Failed, {}},
        {"limits_signed_char", int0to100, QStringLiteral("300"), Failed, {}},
        {"limits_signed_char", int0to100Clipped, 300, Adjusted,
         QVariant::fromValue<signed char>(100)},
        {"limits_short",
         {{"Minimum", -10}, {"Maximum", 10}, {"Clipping", true}},
         40000,
         Adjusted,
         QVariant::fromValue<short>(10)},
        {"limits_qlonglong",
         {{"Maximum", qlonglong(9007199254740993)}},
         qlonglong(9007199254740992),
         Valid,
         {}},
        {"limits_qlonglong",
         {{"Maximum", qlonglong(9007199254740993)}},
         qlonglong(9007199254740993),
         Failed,
         {}},
        {"limits_qlonglong", {}, std::numeric_limits<qlonglong>::max(), Valid, {}},
        {"limits_float",
         {{"Minimum", 0}, {"Maximum", 1}, {"Clipping", true}},
         QStringLiteral("2.5"),
         Adjusted,
         1.0f},
        {"limits_float", {{"Maximum", 1e39}}, 1e38, Valid, {}},
        {"limits_float", {{"Maximum", 1e39}}, 1e39, Failed, {}},
        {"limits", {{"Minimum", -1}, {"Maximum", 1}}, 0.5, Valid, {}},
        {"limits", {{"Minimum", -1}, {"Maximum", 1}}, 1.5, Failed, {}},
        {"limits", {{"Minimum", -1}, {"Maximum", 1}}, nan, Failed, {}},
        {"limits", {{"Minimum", -1}, {"Maximum", 1}, {"Clipping", true}}, nan, Adjusted, -1.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row.type, row.input.toString()).toStdString());
        const auto validation = LimitsValidationTestMake(row.type, row.children);
        ASSERT_TRUE(validation);
        // validate() may change its argument, so it works on a copy and row.input stays available
        // for the comparison.
        QVariant value = row.input;
        EXPECT_EQ(validation->validate(nullptr, value), row.result);
        if (row.result == Adjusted) {
            EXPECT_EQ(value.userType(), row.adjusted.userType());
            EXPECT_EQ(value, row.adjusted);
        } else {
            // A value that is not clipped keeps its type and its value.
            EXPECT_EQ(value.userType(), row.input.userType());
            // Compared as text because one of these inputs is NaN, which is not equal to itself.
            EXPECT_EQ(value.toString(), row.input.toString());
        }
    }
}

TEST_F(LimitsValidationCheck, AcceptsOnlyLimitAttributesAsChildren)
{
    const auto validation = LimitsValidationTestMake(QStringLiteral("limits_int"), {});
    ASSERT_TRUE(validation);
    // Step is not a name that the validation knows, and the Minimum after it is refused because
    // "abc" is not a number.
    EXPECT_FALSE(
        validation->addChild(AppConfigTests::MakeAttribute(QStringLiteral("Step"), 5), nullptr));
    EXPECT_FALSE(validation->addChild(
        AppConfigTests::MakeAttribute(QStringLiteral("Minimum"), QStringLiteral("abc")), nullptr));
    // A node with a valid limit name that is not an attribute and so has no value to read. Its
    // pointer releases it through the node class's own function and not with a plain delete.
    const Shared::Hierarchy::HierarchyNode::Ptr plain(
        new Shared::Hierarchy::HierarchyNodeInstance(QStringLiteral("Maximum")),
        [](Shared::Hierarchy::HierarchyNode *node) {
            Shared::Hierarchy::HierarchyNode::Release(node);
        });
    EXPECT_FALSE(validation->addChild(plain, nullptr));
    EXPECT_TRUE(validation->addChild(
        AppConfigTests::MakeAttribute(QStringLiteral("Type"), QStringLiteral("limits_int")),
        nullptr));
    // Type is the one child that was accepted, so the three refused ones have left nothing behind.
    EXPECT_EQ(validation->getNumberOfChildren(), 1u);
}

TEST_F(LimitsValidationCheck, AttachingCompletesTheLimitsWithTheirOwnType)
{
    // The maximum expected for each type is the largest value of that type, which amounts to no
    // upper limit.
    const struct
    {
        const char *type;
        QVariant maximum;
    } rows[] = {
        {"limits_signed_char", QVariant::fromValue<signed char>(127)},
        {"limits_int", std::numeric_limits<int>::max()},
        {"limits_qlonglong", std::numeric_limits<qlonglong>::max()},
        {"limits_float", std::numeric_limits<float>::max()},
        {"limits", std::numeric_limits<double>::max()},
    };
    // One parent takes the validations of all rows. They can stand side by side because the helper
    // gives each a unique name.
    const auto parent = AppConfigTests::MakeAttribute(QStringLiteral("holder"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        const auto validation = LimitsValidationTestMake(row.type, {{"Minimum", 5}});
        // Only Minimum was given. Attaching is the step after which Maximum and Clipping can be
        // found as children.
        ASSERT_TRUE(parent->addChild(validation, nullptr));
        QVariant maximum;
        QVariant clipping;
        ASSERT_TRUE(std::dynamic_pointer_cast<AppConfigTests::Attribute>(
                        validation->findChildByRelativePath(QStringLiteral("Maximum")))
                        ->readValue(maximum, 0));
        ASSERT_TRUE(std::dynamic_pointer_cast<AppConfigTests::Attribute>(
                        validation->findChildByRelativePath(QStringLiteral("Clipping")))
                        ->readValue(clipping, 0));
        // The type is checked too, as an int 127 would compare equal to the signed char 127.
        EXPECT_EQ(maximum.userType(), row.maximum.userType());
        EXPECT_EQ(maximum, row.maximum);
        EXPECT_EQ(clipping, QVariant(false));
        // A later write into a limit child leaves the limit as it was taken.
        const auto minimum = std::dynamic_pointer_cast<AppConfigTests::Attribute>(
            validation->findChildByRelativePath(QStringLiteral("Minimum")));
        // The write into the child succeeds, but the validation goes on using 5. With a minimum of
        // 0 the value 4 would pass, so Failed shows that the old limit is in force.
        ASSERT_TRUE(minimum->writeValue(0));
        QVariant four = 4;
        EXPECT_EQ(validation->validate(nullptr, four), Bramlet::AppConfig::Validation::Failed);
    }
}

TEST_F(LimitsValidationCheck, TypeKeysNameTheirMember)
{
    // Keys work with "limit" and "limits", and the upper-case row shows that case is ignored. A
    // key without a type stands for double, and limits_uint matches none of the six types.
    const struct
    {
        const char *key;
        int member;
    } rows[] = {
        {"limits", QMetaType::Double},
        {"limit", QMetaType::Double},
        {"limits_double", QMetaType::Double},
        {"limit_double", QMetaType::Double},
        {"limits_float", QMetaType::Float},
        {"limit_float", QMetaType::Float},
        {"limits_signed_char", QMetaType::SChar},
        {"limit_signed_char", QMetaType::SChar},
        {"limits_short", QMetaType::Short},
        {"limit_short", QMetaType::Short},
        {"limits_int", QMetaType::Int},
        {"limit_int", QMetaType::Int},
        {"LIMITS_INT", QMetaType::Int},
        {"limits_qlonglong", QMetaType::LongLong},
        {"limit_qlonglong", QMetaType::LongLong},
        {"limits_uint", QMetaType::UnknownType},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        const auto validation = LimitsValidationTestMake(row.key, {});
        // Stays unknown when none of the casts succeeds, which includes a null validation, since
        // casting a null pointer gives null again.
        int member = QMetaType::UnknownType;
        if (std::dynamic_pointer_cast<LimitsValidation<double>>(validation))
            member = QMetaType::Double;
        else if (std::dynamic_pointer_cast<LimitsValidation<float>>(validation))
            member = QMetaType::Float;
        else if (std::dynamic_pointer_cast<LimitsValidation<signed char>>(validation))
            member = QMetaType::SChar;
        else if (std::dynamic_pointer_cast<LimitsValidation<short>>(validation))
            member = QMetaType::Short;
        else if (std::dynamic_pointer_cast<LimitsValidation<int>>(validation))
            member = QMetaType::Int;
        else if (std::dynamic_pointer_cast<LimitsValidation<qlonglong>>(validation))
            member = QMetaType::LongLong;
        EXPECT_EQ(member, row.member);
    }
}
