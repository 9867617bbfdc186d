/*
 * Tests a bar that shows an application button and, for the entry buttons in the application's
 * control widget, small mirror buttons. The fixture makes the control widget and a stub
 * application that hands it out; the container finds the entry buttons there and reads their
 * order, identification and text. Clicks on a mirror go back to the control's button, while
 * changes in the control widget reach the mirrors. Some of these changes arrive only with later
 * events, so tests wait or flush before they compare.
 */
#include <Widgets/ApplicationIconButton.h>
#include <Widgets/CollapsedApplicationEntriesContainer.h>
#include <Widgets/EntryIconButton.h>

#include <Testing/Helpers.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace CollapsedApplicationEntriesContainerTests {

using Utilities::ApplicationWidgets::ApplicationControlWidget;
using Utilities::ApplicationWidgets::ApplicationWidget;
using Widgets::CollapsedApplicationEntriesContainer;

// Smallest plug-in the container can work with. It hands out the control widget for the Control
// type and null for other types. The weak pointer makes it return null as well once a test has
// deleted the control. Order 4 and the two names come back in the checks of the application
// button.
class CollapsedBarTestApplication : public Utilities::ApplicationPlugins::ApplicationPluginInterface
{
public:
    explicit CollapsedBarTestApplication(ApplicationWidget *control) : m_control(control) {}

    Utilities::ApplicationType getApplicationType() override
    {
        return Utilities::LayoutApplication;
    }
    QPointer<ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &type) override
    {
        return type == Utilities::Control ? m_control : QPointer<ApplicationWidget>();
    }
    Shared::VersionInformation::VersionInformation getVersionInformation() override { return {}; }
    QIcon getApplicationIcon() override { return QIcon(); }
    QString getApplicationName() override { return QStringLiteral("Cable Test"); }
    QString getApplicationIdentification() override { return QStringLiteral("CableTest"); }
    signed char getApplicationOrder() const override { return 4; }

private:
    QPointer<ApplicationWidget> m_control;
};

// Gives the object name expected of the application button, the hexadecimal SHA-512 of the
// application's identification.
QString CollapsedBarDigest(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// A control widget with entry buttons, the way a layout application shows them.
class CollapsedBar : public ::testing::Test
{
protected:
    CollapsedBar()
    {
        control = new ApplicationControlWidget(nullptr, "CableTest", nullptr);
        // The layout installs itself on the control, which then owns it, so no pointer is kept.
        new QVBoxLayout(control);
        application = std::make_shared<CollapsedBarTestApplication>(control);
    }

    // The container goes first, while the control it watches still exists. Both pointers are weak:
    // when a test has already deleted the control, this deletes null, which does nothing.
    ~CollapsedBar() override
    {
        delete container;
        delete control;
    }

    // The parent is set last on purpose. Setting it tells a watching container about the new child
    // at once, and by then order, identification and text must be in place. The parent owns the
    // returned button.
    QPushButton *addEntry(QWidget *parent, int order, const QString &entryId, bool checked = false)
    {
        auto *button = new QPushButton(entryId + " text");
        button->setProperty("order", order);
        button->setProperty("entry_id", entryId);
        button->setCheckable(true);
        button->setChecked(checked);
        button->setParent(parent);
        return button;
    }

    // Entries added before this call are found when the container is set up; those added after it
    // test the tracking at run time.
    void createContainer()
    {
        container = new CollapsedApplicationEntriesContainer(nullptr);
        container->setApplication(application);
    }

    QWidget *entryButtons() const { return container->findChild<QWidget *>("wEntryButtons"); }

    // Walks the layout and not the child list, because only the layout gives the order on screen.
    // Items that are not mirrors are skipped, and a missing layout gives an empty list.
    QList<Widgets::EntryIconButton *> mirrors() const
    {
        QList<Widgets::EntryIconButton *> result;
        QLayout *layout = container->findChild<QLayout *>("layoutEntryButtons");
        for (int index = 0; layout && index < layout->count(); ++index) {
            if (auto *mirror =
                    qobject_cast<Widgets::EntryIconButton *>(layout->itemAt(index)->widget()))
                result.append(mirror);
        }
        return result;
    }

    QStringList mirrorNames() const
    {
        QStringList names;
        for (const auto *mirror : mirrors())
            names.append(mirror->objectName());
        return names;
    }

    QStringList checkedMirrorNames() const
    {
        QStringList names;
        for (const auto *mirror : mirrors()) {
            if (mirror->isChecked())
                names.append(mirror->objectName());
        }
        return names;
    }

    QPointer<ApplicationControlWidget> control;
    std::shared_ptr<CollapsedBarTestApplication> application;
    QPointer<CollapsedApplicationEntriesContainer> container;
};


TEST_F(CollapsedBar, MirrorsAreSortedByOrderThenEntryIdentification)
{
    auto *group = new QWidget(control); // nested buttons count as well
    addEntry(control, 2, "D");
    addEntry(group, 1, "B");
    addEntry(control, 0, "C", true);
    addEntry(control, 1, "A");
    createContainer();

    // A and B share order 1, so the identification decides between them, although B was added
    // first and sits in a nested widget. C with 0 comes first and D with 2 last.
    EXPECT_EQ(mirrorNames(), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(checkedMirrorNames(), QStringList({"C"}));
    const Widgets::EntryIconButton *first = mirrors().value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->toolTip(), "C text");
    EXPECT_EQ(first->iconSize(), QSize(24, 24));
    EXPECT_EQ(first->property("subStyle").toString(), "flat24IconStyle");
    EXPECT_EQ(first->property("entry_id").toString(), "C");

    const QPointer<Widgets::ApplicationIconButton> button = container->getApplicationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(container->layout()->indexOf(button), 0);
    EXPECT_EQ(button->objectName(), CollapsedBarDigest("CableTest"));
    EXPECT_EQ(button->property("application_order").toInt(), 4);
    EXPECT_EQ(button->property("application_id").toString(), "CableTest");
    EXPECT_EQ(button->toolTip(), "Cable Test");
    EXPECT_TRUE(button->isCheckable());
}

TEST_F(CollapsedBar, ApplicationButtonOpensAndClosesTheEntryButtons)
{
    addEntry(control, 0, "A");
    createContainer();
    QSignalSpy clicked(container.data(),
                       &CollapsedApplicationEntriesContainer::applicationButtonClicked);
    EXPECT_TRUE(entryButtons()->isHidden());

    container->getApplicationButton()->click();
    EXPECT_FALSE(entryButtons()->isHidden());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clicked.at(0).at(0).toBool());

    // No click this time: the entry buttons follow the checked state of the application button,
    // however it changes.
    container->getApplicationButton()->setChecked(false);
    EXPECT_TRUE(entryButtons()->isHidden());
}

TEST_F(CollapsedBar, RefreshChecksTheMirrorOfTheCheckedControlButton)
{
    addEntry(control, 0, "A");
    QPushButton *second = addEntry(control, 1, "B");
    addEntry(control, 2, "C");
    createContainer();

    second->setChecked(true);
    container->refresh();
    EXPECT_EQ(checkedMirrorNames(), QStringList({"B"}));

    // B was checked just before, so refresh has to clear that mark and must also cope with a
    // control that no longer exists.
    delete control; // no watched widget: nothing is current
    container->refresh();
    EXPECT_TRUE(checkedMirrorNames().isEmpty());
}

TEST_F(CollapsedBar, ClickingAMirrorForwardsOneClickAndChecksOnlyThatMirror)
{
    QPushButton *first = addEntry(control, 0, "A", true);
    QPushButton *second = addEntry(control, 1, "B");
    createContainer();
    QSignalSpy clicks(second, &QAbstractButton::clicked);
    QSignalSpy otherClicks(first, &QAbstractButton::clicked);

    // Index 1 is the mirror of B, by the sort order. B is checkable, so an ordinary click on it
    // would check it; the test wants the clicked signal once with the state unchanged. The mark
    // moves from the mirror of A to that of B all the same.
    mirrors().value(1)->click();

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(otherClicks.count(), 0);
    EXPECT_FALSE(second->isChecked()); // the mirrored button keeps its state
    EXPECT_EQ(checkedMirrorNames(), QStringList({"B"}));
}

TEST_F(CollapsedBar, ButtonsAddedMovedOrDeletedAtRunTimeChangeTheMirrors)
{
    addEntry(control, 0, "A");
    QPushButton *nested = addEntry(new QWidget(control), 5, "N");
    createContainer();
    ASSERT_EQ(mirrorNames(), QStringList({"A", "N"}));

    // Order 1 falls between 0 and 5, so the new mirror goes in the middle and not at the end. No
    // waiting is needed for an added button. Its mirror starts unchecked although the button
    // itself is checked.
    QPushButton *added = addEntry(control, 1, "B", true);
    EXPECT_EQ(mirrorNames(), QStringList({"A", "B", "N"}));
    EXPECT_TRUE(mirrors().value(1)->isCheckable());
    EXPECT_FALSE(mirrors().value(1)->isChecked());

    // Becomes the new owner of the moved button and deletes it at the end of the test.
    QWidget elsewhere;
    added->setParent(&elsewhere);
    // Unlike an addition, a move out of the control may show only after events have been
    // processed.
    EXPECT_TRUE(Testing::WaitUntil(
        [this] {
            return mirrorNames() == QStringList({"A", "N"});
        },
        2000));

    delete nested;
    // Outside an event loop, later deletions wait for an explicit flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mirrorNames(), QStringList({"A"}));
}

TEST_F(CollapsedBar, LanguageChangeCarriesNewTextsToTheToolTips)
{
    QPushButton *button = addEntry(control, 0, "A");
    createContainer();
    // The new text alone is not enough for the test; the language event sent to the control below
    // is what announces it.
    button->setText("Kabel");

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(control, &change);

    // The mirrors may be missing for a moment while they are brought up to date, so the condition
    // checks for null before it reads the tool tip.
    EXPECT_TRUE(Testing::WaitUntil(
        [this] { return mirrors().value(0) && mirrors().value(0)->toolTip() == "Kabel"; }, 2000));
    EXPECT_EQ(mirrorNames(), QStringList({"A"}));
}

TEST_F(CollapsedBar, MainApplicationContainerKeepsTheMirrorsOfInitialize)
{
    addEntry(control, 1, "Settings");
    addEntry(control, 0, "Home");
    container = new CollapsedApplicationEntriesContainer(nullptr);
    // Without a control widget the call leaves the container unset, so the same call with one can
    // still take effect.
    container->initialize(-1, "mainApplication", "Ostrel", QIcon(), nullptr);
    EXPECT_FALSE(container->getApplicationButton()); // nothing to watch yet

    container->initialize(-1, "mainApplication", "Ostrel", QIcon(), control);
    ASSERT_TRUE(container->getApplicationButton());
    EXPECT_EQ(container->getApplicationButton()->property("application_order").toInt(), -1);
    EXPECT_EQ(mirrorNames(), QStringList({"Home", "Settings"}));

    addEntry(control, 2, "About"); // only application containers follow new buttons
    container->refresh();
    EXPECT_EQ(mirrorNames(), QStringList({"Home", "Settings"}));

    // The container is already bound to the main application, so this call must change nothing;
    // otherwise the identification would now be "CableTest".
    container->setApplication(application); // the first initialize holds
    EXPECT_EQ(container->getApplicationButton()->property("application_id").toString(),
              "mainApplication");
}

} // namespace CollapsedApplicationEntriesContainerTests
