/*
 * Builds the actions bar, browser and editor of six catalogue kinds through the layout factory and
 * compares them with one table of expected constants. The tests walk that table and form the
 * element id from the kind's name plus a role, so a row added to it is covered by all three tests.
 * The fixture derives from PellwickTest and not from the storage fixture, so no catalogue file is
 * created; entries come from the editors' createNewEntry(). The last test therefore sees an empty
 * catalogue and derives its expected count from such a blank entry.
 */
#include "CatalogTestSupport.h"

#include <Catalog/Actions/Actions.h>
#include <Catalog/Browser/Browser.h>
#include <Catalog/DataEntryConsumer.h>
#include <Catalog/Editor/Editor.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace PellwickTests {
namespace {

// The constants every element of a kind hands its base, and what its editor calls the kind.
struct CatalogKind
{
    // Serves both as the id prefix and as the namespace below Catalog: "Cable" with "Editor" gives
    // the id CableEditor and the class Catalog::Cable::CableEditor.
    const char *name;
    const char *typeKey;
    QString classification;
    // The Guid of the entry class the editor must create. Its name need not match the kind: Tester
    // creates a PersonV1.
    QString entryGuid;
    // Compared as a list, so the order of the names counts as well as their presence.
    QStringList basicPropertyNames;
    const char *singular;
    // Goes into the search button's text. For Tester it equals the singular, so the button reads
    // "Search existing tester".
    const char *plural;
    // When false, both the editor's create button and the actions bar's "new" button must be
    // hidden.
    bool createAllowed;
};

const QList<CatalogKind> &CatalogKinds()
{
    namespace Entries = CommonDRELM::Entries;
    // Built on the first call and not during static initialisation, so the Guid() calls run once a
    // test asks for the table. Later calls share the same list by reference.
    static const QList<CatalogKind> kinds{{"Cable",
                                           "cable",
                                           "drelm_dac_cable",
                                           Entries::Cable::CableV1::Guid(),
                                           {"Name", "Length", "U0", "Velocity", "Topology"},
                                           "cable",
                                           "cables",
                                           true},
                                          {"Customer",
                                           "customer",
                                           "drelm_customer",
                                           Entries::Customer::CustomerV1::Guid(),
                                           {"Company", "Address", "ContactPerson"},
                                           "customer",
                                           "customers",
                                           true},
                                          {"Location",
                                           "location",
                                           "drelm_dac_location",
                                           Entries::Location::LocationV1::Guid(),
                                           {"Location", "SubStationNear", "SubStationFar"},
                                           "test location",
                                           "test locations",
                                           true},
                                          {"Procedure",
                                           "procedure",
                                           "drelm_dac_procedure",
                                           Entries::Procedure::ProcedureV1::Guid(),
                                           {"Name", "Type", "Steps"},
                                           "test procedure",
                                           "test procedures",
                                           true},
                                          {"Test",
                                           "test",
                                           "drelm_dac_test_complete",
                                           Entries::Test::TestV1::Guid(),
                                           {"Create", "MeasureMode", "UsedDevices"},
                                           "test",
                                           "tests",
                                           false},
                                          {"Tester",
                                           "tester",
                                           "drelm_person",
                                           Entries::Person::PersonV1::Guid(),
                                           {"Name", "Company"},
                                           "tester",
                                           "tester",
                                           true}};
    return kinds;
}

class CatalogElements : public PellwickTest
{
protected:
    // The element the layout makes for the id, as a page places it.
    std::unique_ptr<QWidget> make(const QString &id) const
    {
        // The unique_ptr takes over the raw pointer, so the test owns the element. Held in a loop
        // variable, it is destroyed at the end of the pass, before the fixture takes its context
        // down.
        return std::unique_ptr<QWidget>(Shared::Layout::GetModuleLayoutElementsFactory()
                                            .createProduct(id, context, CatalogOrientation(id))
                                            .data());
    }
};

TEST_F(CatalogElements, EveryIdMakesItsKindsElementWithTheKindsConstants)
{
    // The expected direct base class for a role, spelled as Qt's meta object reports it, with
    // namespaces.
    const struct
    {
        const char *role;
        const char *base;
    } roles[] = {{"Actions", "Catalog::Actions"},
                 {"Browser", "Catalog::CatalogBrowser"},
                 {"Editor", "Catalog::Editor"}};
    for (const CatalogKind &kind : CatalogKinds()) {
        for (const auto &role : roles) {
            const QString id = QString::fromLatin1(kind.name) + QLatin1String(role.role);
            SCOPED_TRACE(id.toStdString());
            const auto element = make(id);
            // Stops the whole test, since the following lines dereference the element; the kinds
            // after it are then not checked.
            ASSERT_TRUE(element);
            const QString kindNamespace = QString::fromLatin1(kind.name);
            // A class without its own Q_OBJECT would report its base's name here, so this also
            // proves that the element has a meta object of its own.
            EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()),
                      QStringLiteral("Catalog::%1::%2").arg(kindNamespace, id));
            EXPECT_STREQ(element->metaObject()->superClass()->className(), role.base);
            // The cast goes through the meta object, so a class that inherits DataEntryConsumer
            // without Qt knowing of it would yield null.
            const auto *consumer = qobject_cast<Catalog::DataEntryConsumer *>(element.get());
            ASSERT_TRUE(consumer);
            EXPECT_EQ(consumer->getCatalogType(), QLatin1String(kind.typeKey));
            EXPECT_EQ(consumer->getClassification(), kind.classification);
            // The same entry name holds for all kinds, which is why it is a literal here and no
            // column of the table.
            EXPECT_EQ(consumer->getEntryName(), QStringLiteral("drelm"));
            EXPECT_EQ(consumer->getBasicPropertyNames(), kind.basicPropertyNames);
        }
    }
}

TEST_F(CatalogElements, EditorsNameTheirKindAndOnlyTestsCannotBeCreated)
{
    for (const CatalogKind &kind : CatalogKinds()) {
        SCOPED_TRACE(kind.name);
        const auto element = make(QString::fromLatin1(kind.name) + QStringLiteral("Editor"));
        auto *editor = qobject_cast<Catalog::Editor *>(element.get());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->getTypeName(), QLatin1String(kind.singular));
        EXPECT_EQ(editor->getTypeNamePlural(), QLatin1String(kind.plural));
        const auto entry = editor->createNewEntry();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->getGuid(), kind.entryGuid);
        // Asks isHidden() because the editor is not shown: isVisible() would be false for any
        // child, whereas isHidden() tells whether the button itself was hidden. For Test,
        // createAllowed is false, so isHidden() must be true.
        EXPECT_EQ(editor->findChild<QPushButton *>("btnCreate")->isHidden(), !kind.createAllowed);
        EXPECT_EQ(editor->findChild<QPushButton *>("btnSearch")->text(),
                  QStringLiteral("Search existing %1").arg(QLatin1String(kind.plural)));

        // The bar is a separate element with its own button, so it has to agree with the editor
        // about creation.
        const auto bar = make(QString::fromLatin1(kind.name) + QStringLiteral("Actions"));
        EXPECT_EQ(bar->findChild<QToolButton *>("tbNew")->isHidden(), !kind.createAllowed);
    }
}

TEST_F(CatalogElements, BrowsersSearchByEverySearchablePropertyOfAnEmptyCatalogue)
{
    for (const CatalogKind &kind : CatalogKinds()) {
        SCOPED_TRACE(kind.name);
        const auto browser = make(QString::fromLatin1(kind.name) + QStringLiteral("Browser"));
        // A catalogue page shows it: the search is built then.
        browser->show();
        // Fetched after show(), because the menu does not exist before the search is built.
        const QMenu *menu = browser->findChild<QToolButton *>("toolButtonSearch")->menu();
        ASSERT_TRUE(menu);
        // The browser has no entry to inspect, so the kind's editor supplies a blank one from
        // which the expected number of search actions is computed.
        const auto editor = make(QString::fromLatin1(kind.name) + QStringLiteral("Editor"));
        const auto entry = qobject_cast<Catalog::Editor *>(editor.get())->createNewEntry();
        EXPECT_EQ(menu->actions().size(),
                  CommonDRELM::FindSearchablePropertiesForDataEntry(*entry).size());
        // Without this the comparison above would also pass with no properties and no actions, 0
        // against 0.
        EXPECT_FALSE(menu->actions().isEmpty());
    }
}

} // namespace
} // namespace PellwickTests
