/*
 * Checks how diagram specifications get from files or JSON data into a repository, and how layout
 * elements turn them into diagram widgets. The loader test works on a repository of its own with
 * temporary folders. The element tests start the application, which publishes its repository in an
 * attribute, and load one diagram there before any element is made. What an element shows then
 * depends on its options and on the application's status attribute.
 */
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"

#include "Testing/FormTree.h"
#include "Testing/Screenshot.h"

#include <LayoutElements/DiagramLayoutElement.h>
#include <SorvindApplication.h>

#include <Shared/Diagrams/Specification/DiagramSpecification.h>
#include <Shared/Layout/Orientation.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::NewContext;
using SorvindTesting::PathOf;

// A diagram whose series the module's sine-wave provider feeds.
QJsonObject PlainDiagram(const QString &title)
{
    // insert() replaces a key that is already there, so the series and the title given here win
    // over those of the minimal diagram.
    QJsonObject diagram = SorvindTesting::MinimalDiagram();
    diagram.insert("series", SorvindTesting::JsonObjectFromText(R"({"s": {"x_axis": "bottom",
        "y_axis": "left", "data": {"provider": "artificialsinewave"}}})"));
    diagram.insert("title", QJsonObject{{"default", title}});
    return diagram;
}

// Creates missing folders and writes one diagram under its id. An existing file is truncated,
// which lets a test change a specification in place. False means that the file could not be opened
// or that nothing was written.
bool WriteDiagramFile(const QString &path, const QString &id, const QString &title)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(QJsonObject{{id, PlainDiagram(title)}}).toJson()) > 0;
}

// Takes a copy and sorts it, so the comparisons do not depend on the order in which ids are
// returned.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(DiagramSpecificationLoader, RecordsOneSubfolderLevelAndTheFirstSourceOfAnId)
{
    ASSERT_TRUE(Testing::AppConfig());
    QTemporaryDir first;
    QTemporaryDir second;
    // Below the given folder "d", x lies at the top, y one level down and z two levels down; w has
    // the right depth but another extension. The second folder repeats the id x.
    ASSERT_TRUE(WriteDiagramFile(first.filePath("d/x.diagram"), "x", "First"));
    ASSERT_TRUE(WriteDiagramFile(first.filePath("d/s/y.diagram"), "y", "Below"));
    ASSERT_TRUE(WriteDiagramFile(first.filePath("d/s/t/z.diagram"), "z", "Too deep"));
    ASSERT_TRUE(WriteDiagramFile(first.filePath("d/w.json"), "w", "Other extension"));
    ASSERT_TRUE(WriteDiagramFile(second.filePath("x.diagram"), "x", "Second"));

    DiagramRepositoryProvider repository(NewContext());
    const auto loader = repository.getSpecificationLoader();
    // The missing folder is listed with the others and must not stop them from being loaded.
    EXPECT_EQ(Sorted(loader->loadSpecificationsFromDirectories(
                  {first.filePath("d"), second.path(), first.filePath("missing")}, QString())),
              QStringList({"x", "y"}));
    EXPECT_EQ(Sorted(repository.getSpecificationIds()), QStringList({"x", "y"}));
    EXPECT_FALSE(repository.isSpecificationAvailable("z"));
    EXPECT_FALSE(repository.isSpecificationAvailable("w"));
    EXPECT_FALSE(repository.isSpecificationAvailable(""));
    const auto x = loader->getSpecification("x", {});
    ASSERT_TRUE(x);
    // The folder listed first provides x; the later file with the same id does not replace it.
    EXPECT_EQ(x->getTranslations().value("default"), "First");
    // The source is recorded, not its conversion: a changed file changes later diagrams.
    ASSERT_TRUE(WriteDiagramFile(first.filePath("d/x.diagram"), "x", "Changed"));
    EXPECT_EQ(loader->getSpecification("x", {})->getTranslations().value("default"), "Changed");
    // An id without a specification gives no diagram, and the call returns null.
    EXPECT_FALSE(repository.createDiagram(nullptr, "z", "i", {}));
}

// Wraps the options in a layout instance as an element receives them. The two keys used by the
// tests name the specification and the instance; an empty object names neither.
Shared::Layout::Orientation DiagramOrientation(const QJsonObject &options)
{
    return Shared::Layout::Orientation(
        "App", nullptr, "top", "diagram", Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement("diagram", "", options), "Entry");
}

int ShownDiagrams(const QWidget &element)
{
    // The search covers all levels below the element, so it does not matter which layout or
    // container holds the diagram.
    return element.findChildren<Widgets::DiagramWidget *>().size();
}

// Loads the diagram "plain" into the repository the application published for the context.
bool LoadPlainDiagramIntoPublishedRepository(const SorvindTesting::ContextPtr &context)
{
    // Needs a running application for this context. Without a published repository the variant
    // yields a null pointer and the function returns false.
    QVariant published;
    Testing::AppConfig()->getAttributesQueryInterface()->readAttributeValue(
        PathOf(context, 0, {"diagrams", "diagram_repository"}), published,
        qMetaTypeId<Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr>());
    // The attribute holds a pointer to const, and loading needs a mutable one. Both share the same
    // object, so what is loaded here is seen by the application's elements.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            published.value<Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr>());
    if (!repository)
        return false;
    repository->getSpecificationLoader()->loadSpecificationsFromData(
        QJsonDocument(QJsonObject{{"plain", PlainDiagram("Plain")}}).toJson());
    return true;
}

// Follows one element through the status values starting, ready, closing and ready again, beside a
// second element whose specification id does not exist.
TEST(DiagramLayoutElement, ShowsItsDiagramOnceTheApplicationIsReadyAndKeepsIt)
{
    ASSERT_TRUE(Testing::AppConfig());
    // The application's settings page makes the default export folder in the documents.
    SorvindTesting::TemporaryHome home;
    const auto context = NewContext();
    const QString status = PathOf(context, 0, {"status"});
    // Created before the application and the elements, so these find a status that is not yet
    // ready.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), status, QString("starting")));
    SorvindApplication application(context);
    ASSERT_TRUE(LoadPlainDiagramIntoPublishedRepository(context));

    LayoutElements::DiagramLayoutElement element(
        context,
        DiagramOrientation({{"diagram-specification-id", "plain"}, {"instance-id", "one"}}));
    LayoutElements::DiagramLayoutElement unknown(
        context, DiagramOrientation({{"diagram-specification-id", "unknown"}}));
    // Gives queued work a chance to run; a diagram that was made too early would show up in the
    // next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownDiagrams(element), 0);

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), status, QString("ready")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return ShownDiagrams(element) == 1; }));
    const auto *diagram = element.findChild<Widgets::DiagramWidget *>();
    // The first entry is left out of the comparison. The rest of the path ends in the
    // specification id and the instance id taken from the options.
    EXPECT_EQ(diagram->getContext()->getGuiContextByType(Shared::GuiContexts::Modules).mid(1),
              QStringList({"modules", "diagrams", "instances", "plain", "one"}));

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), status, QString("closing")));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), status, QString("ready")));
    // A later status reaches the element, which keeps the diagram it has.
    Testing::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(ShownDiagrams(element), 1);
    // The same address as before shows that the diagram was kept; a count of 1 would also fit one
    // that was removed and made again.
    EXPECT_EQ(element.findChild<Widgets::DiagramWidget *>(), diagram);
    EXPECT_EQ(ShownDiagrams(unknown), 0);
}

// Both elements are the forms of their names; the tester's buttons reach their slots once.
TEST(DiagramLayoutElement, ElementAndTesterHoldTheirFormsAndTheTesterLoadsOnce)
{
    ASSERT_TRUE(Testing::AppConfig());
    SorvindTesting::TemporaryHome home;
    const auto context = NewContext();
    SorvindApplication application(context);
    ASSERT_TRUE(LoadPlainDiagramIntoPublishedRepository(context));

    LayoutElements::DiagramLayoutElement element(context, DiagramOrientation({}));
    EXPECT_EQ(element.objectName(), "DiagramLayoutElement");
    // A triple gives an object's name, its class and the name of its parent or enclosing layout.
    // The result lists what was not found, so an empty list means that the form is complete.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  element, {{"verticalLayoutContent", "QVBoxLayout", "DiagramLayoutElement"}}),
              QStringList());

    LayoutElements::DiagramCreationTester tester(context, DiagramOrientation({}));
    EXPECT_EQ(tester.objectName(), "DiagramCreationTester");
    EXPECT_EQ(tester.size(), QSize(445, 178));
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  tester, {{"verticalLayout", "QVBoxLayout", "DiagramCreationTester"},
                           {"horizontalLayout", "QHBoxLayout", "verticalLayout"},
                           {"btnLoad", "QPushButton", "horizontalLayout"},
                           {"cbDiagramSelection", "QComboBox", "horizontalLayout"},
                           {"btnCreateDiagram", "QPushButton", "horizontalLayout"},
                           {"diagramLayout", "QGridLayout", "verticalLayout"}}),
              QStringList());
    const auto *main = qobject_cast<QVBoxLayout *>(tester.layout());
    const auto *row = tester.findChild<QHBoxLayout *>("horizontalLayout");
    // The casts and searches give null for a missing or different layout, and the lines below
    // dereference both pointers.
    ASSERT_TRUE(main && row);
    EXPECT_EQ(main->contentsMargins(), QMargins(1, 1, 1, 1));
    // Index 1 is the second item of a layout: it takes the spare room in the column, and likewise
    // in the row.
    EXPECT_EQ(main->stretch(1), 1);
    EXPECT_EQ(row->stretch(1), 1);
    auto *selection = tester.findChild<QComboBox *>("cbDiagramSelection");
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->count(), 0);
    // The box goes from 0 entries to 1, as the repository holds only "plain". Qt makes the first
    // item added to an empty combo box the current one, so no selection is needed before the
    // diagram is created.
    tester.findChild<QPushButton *>("btnLoad")->click();
    EXPECT_EQ(selection->count(), 1);
    tester.findChild<QPushButton *>("btnCreateDiagram")->click();
    EXPECT_EQ(ShownDiagrams(tester), 1);
    Testing::SaveScreenshot(tester, QStringLiteral("SorvindTests"),
                            QStringLiteral("DiagramCreationTester"));
}

} // namespace
} // namespace SorvindTests
