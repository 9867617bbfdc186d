/*
 * Checks which buttons ApplicationHomeWidget shows and in what order: an application needs a place
 * in the default list, a loaded object and an active flag that is on. Tests change one of these
 * attributes and wait with HomeShows, which compares the layout and flushes deferred deletions.
 * Others follow a click into the navigation attribute, a language change into the button texts,
 * and published project information into the labels.
 */
#include "Pages/PagesTestSupport.h"

#include "ApplicationWidgets/ApplicationHomeWidget.h"

#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace HomeTests {
namespace {

using ContextTests::FakeApplication;
using PagesTests::ApplicationPath;
using PagesTests::CreateAttribute;
using PagesTests::CreateTextAttribute;
using PagesTests::DeleteDeferred;
using PagesTests::Install;
using PagesTests::Manipulation;
using PagesTests::ReadText;
using PagesTests::SetAttribute;

QString HomeDefaultList()
{
    return PagesTests::ApplicationList(DefaultApplicationList());
}

// An application whose name follows the language.
class HomeNamedApplication : public FakeApplication
{
public:
    // Keeps the address of the string without owning it; the test changes the string to simulate
    // another language.
    HomeNamedApplication(const QString &identification, signed char order, QString *language)
        : FakeApplication(identification, order), m_language(language)
    {}
    QString getApplicationName() override
    {
        return getApplicationIdentification() + QLatin1Char('-') + *m_language;
    }

private:
    QString *m_language;
};

class HomeProjectInformation : public Shared::ProjectInformation::ProjectInformationInterface
{
public:
    int getPriority() const override { return 0; }
    QString getProductName() override { return QStringLiteral("Cable Suite"); }
    QString getMainWindowTitle() override { return QString(); }
    std::shared_ptr<QPixmap> getApplicationLogo() override { return nullptr; }
    Shared::ProjectInformation::SuffixedVersionNumber getVersionNumber() override
    {
        // The pattern joins number, separator and suffix: 4.2, "-" and "rc1" appear as "4.2-rc1"
        // in the version label.
        return {QVersionNumber(4, 2), QStringLiteral("rc1"), QStringLiteral("-"),
                QStringLiteral("%1%2%3")};
    }
    std::function<QString()>
    getDetailProvider(const Shared::ProjectInformation::ProjectInformationDetail &detail) override
    {
        // Every other detail gives an empty function, which must be tested before it is called.
        if (detail != Shared::ProjectInformation::LegalNotice)
            return nullptr;
        return [] { return QStringLiteral("2026 Cable Works"); };
    }
};

// The object names of the buttons in the order the layout shows them.
QStringList HomeButtonsInLayout(const QWidget &page)
{
    QStringList names;
    const auto *layout = page.findChild<QLayout *>("layoutApps");
    // A page without the layout yields an empty list. Layout items such as spacers have no widget;
    // the cast of a null pointer stays null and they are skipped.
    for (int index = 0; layout && index < layout->count(); ++index) {
        if (auto *button = qobject_cast<QPushButton *>(layout->itemAt(index)->widget()))
            names.append(button->objectName());
    }
    return names;
}

// Waits until, with deferred deletions done, the page shows exactly these buttons in this order.
bool HomeShows(const QWidget &page, const QStringList &names)
{
    return Testing::WaitUntil(
        [&] {
            DeleteDeferred();
            // The count covers buttons that have left the layout but are still children of the
            // page, or that never got into it. The names alone would miss them.
            return HomeButtonsInLayout(page) == names &&
                   page.findChildren<QPushButton *>().size() == names.size();
        },
        5000);
}

QString HomeLabel(const QWidget &page, const char *name)
{
    const auto *label = page.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

class HomePage : public PagesTests::PagesTest
{
protected:
    // Installs the application and sets its active flag.
    static void Add(const QString &identification, signed char order, bool active)
    {
        // A failed assertion leaves only Add; the calling test continues and fails later at its
        // own checks.
        ASSERT_TRUE(Install(std::make_shared<FakeApplication>(identification, order)));
        ASSERT_TRUE(
            CreateAttribute(ApplicationPath(identification, ApplicationActiveEntry()), active));
    }
};

TEST_F(HomePage, ListedActiveLoadedApplicationsGetSortedButtons)
{
    Add("Zeta", 1, true);
    Add("Beta", 2, true);
    Add("Alpha", 2, true);
    Add("Idle", 0, false);
    // "Ghost" is active but has no application; "NoFlag" has no active flag.
    ASSERT_TRUE(CreateAttribute(ApplicationPath("Ghost", ApplicationActiveEntry()), true));
    ASSERT_TRUE(Install(std::make_shared<FakeApplication>("NoFlag", 0)));
    // Created after the flags, so the buttons come from the list alone.
    ApplicationWidgets::ApplicationHomeWidget page(nullptr);
    // Active flags and installed objects are not enough while the list does not exist.
    EXPECT_TRUE(page.findChildren<QPushButton *>().isEmpty());

    // Of the seven parts three survive: one is empty, Idle is switched off, Ghost has no object
    // and NoFlag has no flag. Zeta comes first with order 1. Beta and Alpha share order 2, so
    // their names decide, although Beta is listed first.
    ASSERT_TRUE(CreateTextAttribute(HomeDefaultList(), "Beta;;Zeta;Idle;Ghost;NoFlag;Alpha"));
    ASSERT_TRUE(HomeShows(page, {"Zeta", "Alpha", "Beta"}));

    auto *alpha = page.findChild<QPushButton *>("Alpha");
    EXPECT_EQ(alpha->parent(), &page);
    EXPECT_TRUE(alpha->isFlat());
    EXPECT_EQ(alpha->text(), "Alpha");
    EXPECT_EQ(alpha->iconSize(), QSize(32, 32));
    EXPECT_TRUE(alpha->font().bold());
    EXPECT_EQ(alpha->property("application_order"), QVariant(2));
    EXPECT_EQ(alpha->property("application_id"), QVariant(QString("Alpha")));
    EXPECT_EQ(alpha->property("subStyle"), QVariant(QString("homeButton")));

    // Idle remains listed but inactive, so taking out Alpha and Beta leaves Zeta alone.
    ASSERT_TRUE(SetAttribute(HomeDefaultList(), "Zeta;Idle"));
    EXPECT_TRUE(HomeShows(page, {"Zeta"}));
}

TEST_F(HomePage, ActiveFlagOfListedApplicationAddsAndRemovesItsButton)
{
    Add("Alpha", 1, true);
    Add("Gamma", 3, true);
    Add("Beta", 2, false);
    Add("Service", 0, false);
    // The identification equals the last element of the flag's path, so its flag lies at
    // "gui.applications.instances.active.active". A match that takes the wrong element for the
    // identification would be misled by it.
    Add("active", 0, false);
    ApplicationWidgets::ApplicationHomeWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(HomeDefaultList(), "Alpha;Beta;Gamma;active"));
    ASSERT_TRUE(HomeShows(page, {"Alpha", "Gamma"}));

    // The list is not written again; the flag alone must add the button, and order 2 puts it
    // between Alpha with 1 and Gamma with 3.
    ASSERT_TRUE(SetAttribute(ApplicationPath("Beta", ApplicationActiveEntry()), true));
    ASSERT_TRUE(HomeShows(page, {"Alpha", "Beta", "Gamma"}));
    const auto *beta = page.findChild<QPushButton *>("Beta");
    EXPECT_FALSE(beta->property("subStyle").isValid());
    EXPECT_EQ(beta->property("application_id"), QVariant(QString("Beta")));

    // Unlisted applications and an identification that is one of the pattern's own elements
    // change nothing; a listed one switched off loses its button.
    ASSERT_TRUE(SetAttribute(ApplicationPath("Service", ApplicationActiveEntry()), true));
    ASSERT_TRUE(SetAttribute(ApplicationPath("active", ApplicationActiveEntry()), true));
    // Written last on purpose of the wait: the two writes before it must change nothing, and the
    // expected buttons differ from the present ones just by Alpha. The check cannot succeed before
    // this write has taken effect.
    ASSERT_TRUE(SetAttribute(ApplicationPath("Alpha", ApplicationActiveEntry()), false));
    EXPECT_TRUE(HomeShows(page, {"Beta", "Gamma"}));
}

TEST_F(HomePage, ClickWritesApplicationIntoNavigation)
{
    Add("Alpha", 1, true);
    Add("Beta", 2, true);
    // The attribute starts empty, so the "Beta" read later must come from the click.
    ASSERT_TRUE(CreateTextAttribute(NavigationActivePath(FrameworkGuiContextUser()), QString()));
    ApplicationWidgets::ApplicationHomeWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(HomeDefaultList(), "Alpha;Beta"));
    ASSERT_TRUE(HomeShows(page, {"Alpha", "Beta"}));

    page.findChild<QPushButton *>("Beta")->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return ReadText(NavigationActivePath(FrameworkGuiContextUser())) == "Beta"; }, 5000));
    // Opening an application must not disturb the home page: both the list and the buttons stay as
    // they were.
    EXPECT_EQ(ReadText(HomeDefaultList()), "Alpha;Beta");
    EXPECT_TRUE(HomeShows(page, {"Alpha", "Beta"}));
}

TEST_F(HomePage, LanguageChangeRenamesButtonsAndDropsThoseWithoutApplication)
{
    QString language = QStringLiteral("en");
    for (const char *identification : {"Alpha", "Beta"}) {
        // Both have order 1, so the name decides their place; "Alpha-en" comes before "Beta-en".
        ASSERT_TRUE(Install(std::make_shared<HomeNamedApplication>(identification, 1, &language)));
        ASSERT_TRUE(
            CreateAttribute(ApplicationPath(identification, ApplicationActiveEntry()), true));
    }
    ApplicationWidgets::ApplicationHomeWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(HomeDefaultList(), "Alpha;Beta"));
    ASSERT_TRUE(HomeShows(page, {"Alpha", "Beta"}));
    EXPECT_EQ(page.findChild<QPushButton *>("Beta")->text(), "Beta-en");

    // Alpha stays listed and active; only its object is missing, and the language change is what
    // makes the page find that out.
    Manipulation()->deleteAttribute(ApplicationPath("Alpha", ApplicationObjectEntry()),
                                    Bramlet::Notification::PostDelete);
    language = QStringLiteral("de");
    QEvent change(QEvent::LanguageChange);
    // Delivered before the call returns, so Beta's new text is checked at once. Alpha's button
    // goes by deferred deletion, which HomeShows waits for.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(page.findChild<QPushButton *>("Beta")->text(), "Beta-de");
    EXPECT_TRUE(HomeShows(page, {"Beta"}));
}

TEST_F(HomePage, LabelsShowPublishedProjectInformationFromConstruction)
{
    // Published before the page is built, and the labels are checked without waiting, so the
    // constructor itself has to fill them in. The explicit conversion matters because QVariant
    // records the static type: a pointer to HomeProjectInformation would be stored as a different
    // type than the interface pointer.
    ASSERT_TRUE(Manipulation()->createAttribute(
        QStringLiteral("gui.project_information"),
        QVariant::fromValue(Shared::ProjectInformation::ProjectInformationInterfaceConstPtr(
            std::make_shared<HomeProjectInformation>())),
        Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
    ApplicationWidgets::ApplicationHomeWidget page(nullptr);

    EXPECT_EQ(HomeLabel(page, "lblAbout"), "Welcome to Cable Suite");
    EXPECT_EQ(HomeLabel(page, "lblIntroduction"),
              "The Cable Suite provides several applications for high precision measurements "
              "and sophisticated data postprocessing.");
    EXPECT_EQ(HomeLabel(page, "lblSelect"),
              "Select one of the following applications to get started:");
    EXPECT_EQ(HomeLabel(page, "lblProduct"), "Product: Cable Suite");
    EXPECT_EQ(HomeLabel(page, "lblVersion"), "Version: 4.2-rc1");
    EXPECT_EQ(HomeLabel(page, "lblCopyRight"), "Copyright: 2026 Cable Works");
}

} // namespace
} // namespace HomeTests
