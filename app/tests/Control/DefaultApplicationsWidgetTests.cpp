/*
 * Checks how DefaultApplicationsWidget turns two application lists into widgets: a check box for
 * each default application and a labeled icon for each background one. The tests write the lists
 * as text attributes, wait until the page's children match by name, and then look at text, tool
 * tip and active flag. Deletion of old widgets is deferred, so the waiting helper flushes it on
 * every poll. Language changes are simulated by fake applications that read their name's suffix
 * from a string owned by the test.
 */
#include "Pages/PagesTestSupport.h"

#include "SettingsWidgets/DefaultApplicationsWidget.h"
#include "SettingsWidgets/LabeledIconWidget.h"

#include <QCheckBox>
#include <QLabel>

namespace ControlTests {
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

QString DefaultApplicationsList()
{
    return PagesTests::ApplicationList(DefaultApplicationList());
}

QString BackgroundApplicationsList()
{
    return PagesTests::ApplicationList(BackgroundApplicationList());
}

// An application whose name changes with the language.
class DefaultApplicationsNamedApplication : public FakeApplication
{
public:
    // The string is not owned and must outlive every call to getApplicationName().
    DefaultApplicationsNamedApplication(const QString &identification, QString *language)
        : FakeApplication(identification, 1), m_language(language)
    {}
    QString getApplicationName() override
    {
        // Built anew on each call: "Logger" reads "Logger-en", and "Logger-de" once the test has
        // assigned "de" to the string.
        return getApplicationIdentification() + QLatin1Char('-') + *m_language;
    }

private:
    QString *m_language;
};

// Sorted because the tree order depends on when a widget was created, so expected lists must be
// written in sorted order as well. Repeats are kept, which makes a second widget for the same
// application show up as a difference.
template<typename Child> QStringList DefaultApplicationsChildNames(const QWidget &page)
{
    QStringList names;
    for (const auto *child : page.findChildren<Child *>())
        names.append(child->objectName());
    names.sort();
    return names;
}

// Waits until the page, with deferred deletions done, shows exactly these children.
template<typename Child>
bool DefaultApplicationsShows(const QWidget &page, const QStringList &names)
{
    // A widget given to deleteLater() remains a child until its deletion is processed. Without the
    // flush in each round a removed box would still be found.
    return Testing::WaitUntil(
        [&] {
            DeleteDeferred();
            return DefaultApplicationsChildNames<Child>(page) == names;
        },
        5000);
}

void DefaultApplicationsChangeLanguage()
{
    // sendEvent() delivers before it returns, so the event can live on the stack and callers can
    // check new texts without waiting.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
}

class DefaultApplications : public PagesTests::PagesTest
{};

TEST_F(DefaultApplications, DefaultApplicationsGetCheckBoxesBoundToActive)
{
    // Alpha and Beta exist with their flags before the page does; Gamma follows later to test an
    // entry that has no application yet.
    for (const char *identification : {"Alpha", "Beta"})
        ASSERT_TRUE(Install(std::make_shared<FakeApplication>(identification, 1)));
    ASSERT_TRUE(CreateAttribute(ApplicationPath("Alpha", ApplicationActiveEntry()), true));
    ASSERT_TRUE(CreateAttribute(ApplicationPath("Beta", ApplicationActiveEntry()), true));
    SettingsWidgets::DefaultApplicationsWidget page(nullptr);

    // Gamma is listed before its application exists; empty parts and repeats add nothing.
    ASSERT_TRUE(CreateTextAttribute(DefaultApplicationsList(), "Alpha;;Gamma;Alpha"));
    ASSERT_TRUE(DefaultApplicationsShows<QCheckBox>(page, {"Alpha"}));
    auto *alpha = page.findChild<QCheckBox *>("Alpha");
    EXPECT_TRUE(alpha->isChecked());
    EXPECT_EQ(alpha->text(), "Alpha");
    EXPECT_EQ(alpha->property("application_id"), QVariant(QString("Alpha")));
    EXPECT_EQ(alpha->iconSize(), QSize(32, 32));

    alpha->click();
    // The flag was created as a boolean; ReadText gives its text form, hence the comparison with
    // "false".
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadText(ApplicationPath("Alpha", ApplicationActiveEntry())) == "false"; },
        5000));

    ASSERT_TRUE(Install(std::make_shared<FakeApplication>("Gamma", 1)));
    // Gamma is already listed but has no box. Taking it out and listing it again makes it a new
    // entry at a time when its application exists.
    ASSERT_TRUE(SetAttribute(DefaultApplicationsList(), "Alpha"));
    ASSERT_TRUE(SetAttribute(DefaultApplicationsList(), "Alpha;Gamma;Beta"));
    ASSERT_TRUE(DefaultApplicationsShows<QCheckBox>(page, {"Alpha", "Beta", "Gamma"}));
    // Without an active attribute the box waits for it unchecked.
    EXPECT_FALSE(page.findChild<QCheckBox *>("Gamma")->isChecked());

    // A checked box that leaves the list switches its application off.
    ASSERT_TRUE(page.findChild<QCheckBox *>("Beta")->isChecked());
    ASSERT_TRUE(SetAttribute(DefaultApplicationsList(), "Gamma"));
    ASSERT_TRUE(DefaultApplicationsShows<QCheckBox>(page, {"Gamma"}));
    EXPECT_EQ(ReadText(ApplicationPath("Beta", ApplicationActiveEntry())), "false");
    EXPECT_TRUE(DefaultApplicationsChildNames<SettingsWidgets::LabeledIconWidget>(page).isEmpty());
}

TEST_F(DefaultApplications, BackgroundApplicationsGetOneLabeledIconEach)
{
    // The applications keep the address of this string, so assigning to it later changes their
    // names without installing them again.
    QString language = QStringLiteral("en");
    ASSERT_TRUE(
        Install(std::make_shared<DefaultApplicationsNamedApplication>("Logger", &language)));
    ASSERT_TRUE(Install(std::make_shared<FakeApplication>("Sync", 1)));
    SettingsWidgets::DefaultApplicationsWidget page(nullptr);

    // Five parts give two icons: the empty part, the second "Logger" and "Missing", which has no
    // application, add nothing.
    ASSERT_TRUE(CreateTextAttribute(BackgroundApplicationsList(), "Logger;;Logger;Missing;Sync"));
    ASSERT_TRUE(
        DefaultApplicationsShows<SettingsWidgets::LabeledIconWidget>(page, {"Logger", "Sync"}));
    auto *logger = page.findChild<SettingsWidgets::LabeledIconWidget *>("Logger");
    EXPECT_EQ(logger->property("application_id"), QVariant(QString("Logger")));
    EXPECT_EQ(logger->findChild<QLabel *>("labelText")->text(), "Logger-en");
    EXPECT_TRUE(page.findChildren<QCheckBox *>().isEmpty());

    language = QStringLiteral("de");
    DefaultApplicationsChangeLanguage();
    // Uses the pointer found before the language change, so the existing icon has to be relabeled
    // in place and not replaced by a new one.
    EXPECT_EQ(logger->findChild<QLabel *>("labelText")->text(), "Logger-de");

    ASSERT_TRUE(SetAttribute(BackgroundApplicationsList(), "Sync"));
    EXPECT_TRUE(DefaultApplicationsShows<SettingsWidgets::LabeledIconWidget>(page, {"Sync"}));
}

TEST_F(DefaultApplications, ToolTipsListTheNonEmptyVersionKeys)
{
    struct Case
    {
        const char *identification;
        QList<QPair<QString, QString>> keys;
        QStringList lines;
    };
    // A space goes before each inner capital of a key: "FileVersion" becomes "File Version", while
    // "build" stays as it is. Keys with an empty value give no line, so "AllEmpty" ends up with
    // the same empty tool tip as "NoKeys".
    const QList<Case> cases = {
        {"Words",
         {{"FileVersion", "1.2.3"}, {"CompanyName", ""}, {"ProductName", "Cable Suite"}},
         {"File Version: 1.2.3", "Product Name: Cable Suite"}},
        {"AllEmpty", {{"FileVersion", ""}, {"ProductName", ""}}, {}},
        {"NoCapitals", {{"build", "42"}}, {"build: 42"}},
        {"NoKeys", {}, {}},
    };
    QStringList names;
    for (const Case &testCase : cases) {
        ASSERT_TRUE(Install(std::make_shared<FakeApplication>(testCase.identification, 1)));
        // The version keys are stored before the page and its lists exist, so they are there when
        // the widgets are made.
        for (const auto &[key, value] : testCase.keys)
            ASSERT_TRUE(CreateTextAttribute(
                QStringLiteral("gui.versions.%1.version.%2").arg(testCase.identification, key),
                value));
        names.append(testCase.identification);
    }
    SettingsWidgets::DefaultApplicationsWidget page(nullptr);
    // Both lists name the same applications, so each one gets a box and an icon, and the loop
    // below holds both to the same lines.
    ASSERT_TRUE(CreateTextAttribute(DefaultApplicationsList(), names.join(';')));
    ASSERT_TRUE(CreateTextAttribute(BackgroundApplicationsList(), names.join(';')));
    // The waiting helper compares with sorted names; the order of the table would not match.
    names.sort();
    ASSERT_TRUE(DefaultApplicationsShows<QCheckBox>(page, names));
    ASSERT_TRUE(DefaultApplicationsShows<SettingsWidgets::LabeledIconWidget>(page, names));

    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.identification);
        // The casts give both pointers the common type that a braced list needs.
        for (QWidget *widget :
             {static_cast<QWidget *>(page.findChild<QCheckBox *>(testCase.identification)),
              static_cast<QWidget *>(
                  page.findChild<SettingsWidgets::LabeledIconWidget *>(testCase.identification))}) {
            // Skipping empty parts turns an empty tool tip into no lines at all; a plain split
            // would give one empty line. Sorting keeps the order of the keys out of the
            // comparison.
            QStringList lines = widget->toolTip().split('\n', Qt::SkipEmptyParts);
            lines.sort();
            EXPECT_EQ(lines, testCase.lines);
            // With -1, the default of QWidget, Qt derives the display time from the length of the
            // text.
            EXPECT_EQ(widget->toolTipDuration(), -1);
        }
    }
}

TEST_F(DefaultApplications, LanguageChangeRenamesBoxesAndDropsThoseWithoutApplication)
{
    QString language = QStringLiteral("en");
    for (const char *identification : {"Alpha", "Beta"})
        ASSERT_TRUE(Install(
            std::make_shared<DefaultApplicationsNamedApplication>(identification, &language)));
    SettingsWidgets::DefaultApplicationsWidget page(nullptr);
    ASSERT_TRUE(CreateTextAttribute(DefaultApplicationsList(), "Alpha;Beta"));
    ASSERT_TRUE(DefaultApplicationsShows<QCheckBox>(page, {"Alpha", "Beta"}));
    EXPECT_EQ(page.findChild<QCheckBox *>("Beta")->text(), "Beta-en");

    // Only the application object goes; the list still names Alpha. The page has to notice the
    // loss when it looks the names up again for the new language.
    Manipulation()->deleteAttribute(ApplicationPath("Alpha", ApplicationObjectEntry()),
                                    Bramlet::Notification::PostDelete);
    language = QStringLiteral("de");
    DefaultApplicationsChangeLanguage();
    EXPECT_EQ(page.findChild<QCheckBox *>("Beta")->text(), "Beta-de");
    // The new text is there at once, but Alpha's box goes by deferred deletion and has to be
    // waited for.
    EXPECT_TRUE(DefaultApplicationsShows<QCheckBox>(page, {"Beta"}));
    EXPECT_EQ(page.findChild<QLabel *>("lblCaption")->text(), "Available Applications");
}

} // namespace
} // namespace ControlTests
