#include <Shared/ProjectInformation/ProjectInformation.h>

#include <QImage>

#include <gtest/gtest.h>

namespace FrameworkTests {
namespace {

using namespace Shared::ProjectInformation;

ProjectInformation MakeProjectInformation()
{
    QPixmap logo(4, 4);
    logo.fill(Qt::red);
    return ProjectInformation(100, "Product", "Title", logo, QVersionNumber(2, 1, 7), "beta", " ",
                              "%1%2(%3)");
}

TEST(ProjectInformation, HandsOutStoredTextsAndAFreshLogoCopy)
{
    ProjectInformation information = MakeProjectInformation();
    EXPECT_EQ(information.getPriority(), 100);
    EXPECT_EQ(information.getProductName(), "Product");
    EXPECT_EQ(information.getMainWindowTitle(), "Title");
    const SuffixedVersionNumber version = information.getVersionNumber();
    EXPECT_EQ(version.versionNumber, QVersionNumber(2, 1, 7));
    EXPECT_EQ(version.suffix, "beta");
    EXPECT_EQ(version.separator, " ");
    EXPECT_EQ(version.format, "%1%2(%3)");

    const auto first = information.getApplicationLogo();
    const auto second = information.getApplicationLogo();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->toImage(), second->toImage());
    EXPECT_EQ(first->size(), QSize(4, 4));
}

TEST(ProjectInformation, DetailProvidersAreSetReplacedAndRemoved)
{
    ProjectInformation information = MakeProjectInformation();
    EXPECT_FALSE(information.getDetailProvider(Company));

    information.setDetailProvider(Company, [] { return QStringLiteral("first"); });
    information.setDetailProvider(Company, [] { return QStringLiteral("second"); });
    ASSERT_TRUE(information.getDetailProvider(Company));
    EXPECT_EQ(information.getDetailProvider(Company)(), "second");

    information.setDetailProvider(Company, {});
    EXPECT_FALSE(information.getDetailProvider(Company));
}

TEST(ProjectInformation, CopyKeepsProvidersAndMoveTakesThem)
{
    ProjectInformation information = MakeProjectInformation();
    information.setDetailProvider(Phone, [] { return QStringLiteral("555"); });

    ProjectInformation copy = information;
    ASSERT_TRUE(copy.getDetailProvider(Phone));
    EXPECT_EQ(copy.getDetailProvider(Phone)(), "555");

    ProjectInformation moved = std::move(information);
    ASSERT_TRUE(moved.getDetailProvider(Phone));
    EXPECT_FALSE(information.getDetailProvider(Phone));
    EXPECT_EQ(copy.getDetailProvider(Phone)(), "555");

    ProjectInformation assigned = MakeProjectInformation();
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.getDetailProvider(Phone));
    EXPECT_FALSE(moved.getDetailProvider(Phone));
}

} // namespace
} // namespace FrameworkTests
