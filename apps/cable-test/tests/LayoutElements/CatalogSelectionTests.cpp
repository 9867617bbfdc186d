// The catalogue selection that the operator makes on the catalogue's own screens reaches a
// connected test set: its test-configuration sequence loads the selected procedure and reports
// the test information complete, and the device overview follows the catalogue.
#include "ElementTestSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <Catalog/Customer/CustomerEditor.h>
#include <Catalog/DacCatalogStorage.h>
#include <Catalog/DacConfigurationProgress.h>
#include <Catalog/PropertyWidgetName.h>
#include <Catalog/SimpleCatalogEditor.h>
#include <DacEntryLoader.h>
#include <LayoutElements/DeviceOverview.h>
#include <Measurement/DacTestConfigurationExecution.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/MessageBoxAnswer.h>
#include <Testing/Repositories.h>
#include <Testing/StoragePlugin.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

namespace PellwickElementTests {
namespace {

using CommonDRELM::DataEntryPropertyDisplayWidget;

// Upper limit of a single wait, not of the whole case: the waits follow one another, so a failing
// run can take several times this long. TearDown gives the global thread pool the same limit.
constexpr int cSelectionWaitMs = 15000;

// The categories that make up a complete selection. SetUp waits for a loaded entry of each, the
// case waits for a selection of each, and TearDown clears them. A type added here therefore needs
// an entry from the loader, or SetUp runs into its time limit.
const QStringList cSelectionTypes{Catalog::Location::cTypeKey, Catalog::Tester::cTypeKey,
                                  Catalog::Customer::cTypeKey, Catalog::Cable::cTypeKey,
                                  Catalog::Procedure::cTypeKey};

// <modules>/catalog/dac/<type>/<key>: what the catalogue keeps of a type.
QString SelectionPath(const QString &type, const QString &key)
{
    return ModulesPath({Catalog::Attributes::cCatalog, Catalog::Attributes::cDac, type, key});
}

// Where a catalogue page places its element.
Shared::Layout::Orientation CatalogPage(const QString &elementName)
{
    return Shared::Layout::Orientation(QStringLiteral("TestCatalog"), nullptr,
                                       QStringLiteral("center"), elementName, {}, {}, elementName);
}

// Types the text into the line edit of the property field, as the operator does.
void TypeInto(const QWidget &page, const QString &fieldName, const QString &text)
{
    // The ASSERT macros return from this helper alone. After a missing field the caller goes on
    // with the next one, and the case is already marked as failed.
    auto *field = page.findChild<DataEntryPropertyDisplayWidget *>(fieldName);
    ASSERT_TRUE(field) << fieldName.toStdString();
    auto *edit = field->findChild<QLineEdit *>();
    ASSERT_TRUE(edit) << fieldName.toStdString();
    // The selected text is replaced by the first key. Without this the new text would be added to
    // what the field already holds.
    edit->selectAll();
    // Key events, unlike setText(), also make the line edit emit textEdited().
    QTest::keyClicks(edit, text);
}

// A catalogue file of the case's own, made current on the cases' context, with the catalogue's
// loaders; dropped again, with the selection, at the end of the case.
class CatalogSelection : public ::testing::Test
{
protected:
    // The order matters: parsers, units and step types come before the device, and the storage is
    // created and named as the current one before the loader starts. A failed ASSERT here skips
    // the case but not TearDown, which must cope with a half-finished setup.
    void SetUp() override
    {
        // The application object would hand the entry parsers to the repository.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        // The voltage texts of the procedure, as the main program loads its units.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            ElementContext(), {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        // The C locale has a point as its decimal separator, as in the voltage text "6.00 kV" that
        // the case compares.
        qApp->setProperty("current_language", QLocale::c());
        ASSERT_TRUE(PellwickStepTypeTests::StepTypesRegistered());
        // The built-in steps of the device's test-configuration sequence.
        Utilities::MeasurementLogic::AddPluginSearchPath(
            Testing::BuildPath(QStringLiteral("lib/steptypes")));
        device = ConnectedDevice::Connect();
        ASSERT_TRUE(device);
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(Testing::LoadSqliteStoragePlugin());
        const QString file = folder.filePath(QStringLiteral("catalog.cdac"));
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        // The fully decoded path has no percent escapes, so a temporary folder with a space in its
        // name is passed on as the file system knows it.
        options.connectionData =
            Catalog::DacCatalogStorage::StorageUrl(file).path(QUrl::FullyDecoded);
        // Set before createStorage() is called, so that TearDown also asks for the removal when
        // the creation fails halfway.
        storage = Catalog::DacCatalogStorage::StorageName(file);
        ASSERT_TRUE(Testing::AppData()->getStorageInterface()->createStorage(
            QStringLiteral("sqlite"), storage, options, Bramlet::Notification::PostCreate,
            QString()));
        ASSERT_TRUE(Write(catalogPath(Catalog::Attributes::cCurrentStorage), storage));
        // The loader object is a temporary and gone at the end of this statement. Its result is
        // therefore awaited through the entry attributes, and TearDown deletes the loader
        // attribute of each type.
        DacEntryLoader{ElementContext()};
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                for (const QString &type : cSelectionTypes) {
                    const auto entry =
                        Testing::AppData()->getDataEntryInterface()->getDataEntryByUuid(
                            Read(SelectionPath(type, Catalog::Attributes::cEntry)).toString());
                    // An entry of another storage does not count, so an entry left over from an
                    // earlier case cannot end the wait too soon.
                    if (!entry || entry->getStorageName() != storage)
                        return false;
                }
                return true;
            },
            cSelectionWaitMs));
        // Written after the wait, so the status does not say "loaded" while a type is still
        // without its entry.
        ASSERT_TRUE(Write(catalogPath(Catalog::Attributes::cCurrentStorageStatus),
                          QStringLiteral("loaded")));
    }
    // Takes the setup down from the users to the storage: loaders, selections, running work, the
    // current storage's name and finally the storage itself. The results of the writes are not
    // checked, so one that fails does not keep the rest from being cleared.
    void TearDown() override
    {
        // The confirmation is static and would outlive the case, answering removals in later ones.
        Catalog::SimpleCatalogEditor::SetRemovalConfirmation(nullptr);
        for (const QString &type : cSelectionTypes) {
            AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
                SelectionPath(type, Catalog::Attributes::cLoader),
                Bramlet::Notification::PostDelete);
            Write(SelectionPath(type, Catalog::Attributes::cCurrent), QString());
            Write(SelectionPath(type, Catalog::Attributes::cEntry), QString());
        }
        // Work still running in the pool may use the entries, so it gets time to finish before the
        // storage is removed. The wait ends after its limit even if something is still running.
        QThreadPool::globalInstance()->waitForDone(cSelectionWaitMs);
        Write(catalogPath(Catalog::Attributes::cCurrentStorage), QString());
        // The name is empty when SetUp failed before it reached the storage; there is nothing to
        // remove then.
        if (!storage.isEmpty())
            Testing::AppData()->getStorageInterface()->removeStorage(
                storage, Bramlet::Notification::PostDelete);
    }

    static QString catalogPath(const QString &key)
    {
        return ModulesPath({Catalog::Attributes::cCatalog, Catalog::Attributes::cDac, key});
    }
    static QString selected(const QString &type)
    {
        // An empty text stands for no selection, which is also what TearDown writes.
        return Read(SelectionPath(type, Catalog::Attributes::cCurrent)).toString();
    }
    // The procedure status that the device's procedure handler published last.
    QJsonObject procedureStatus() const
    {
        // Text that is not valid JSON gives an empty object instead of an error. A status read
        // from it is an empty string, so the waits simply keep polling until the handler has
        // published something.
        return QJsonDocument::fromJson(
                   Read(device->path({"response", "procedure_navigation"})).toString().toUtf8())
            .object();
    }

    // Members are destroyed in reverse order after TearDown: the folder is deleted while the
    // device still exists, but the storage inside it has been removed by then.
    std::unique_ptr<ConnectedDevice> device;
    QTemporaryDir folder;
    QString storage;
};

// Follows test_information_complete through false, true and false again. The middle state needs
// all five categories, of which four are filled in on the simple page and the customer on its own
// page.
TEST_F(CatalogSelection, SelectionOnTheCatalogueScreensCompletesTheDeviceConfiguration)
{
    const auto deviceContext = device->device->getDeviceContext();
    Measurement::DacTestConfigurationExecution configuration(deviceContext);
    // Started before anything is selected, so that the incomplete state is seen first and the
    // later change to complete is the work of the selection.
    configuration.startExecution();

    // The answer is set up before the overview is shown, so it is already waiting when the message
    // box opens.
    Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
    const auto overview = ShownElement<LayoutElements::DeviceOverview>(
        "DeviceOverview", device->serial, QSize(640, 420));
    ASSERT_TRUE(safety.wait());
    auto *storageButton = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    ASSERT_TRUE(storageButton);
    const QString complete = device->path({"test_information_complete"});
    // Compared as a QVariant and not through toBool(), which would also turn an invalid value into
    // false.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return Read(complete) == QVariant(false); }, cSelectionWaitMs))
        << "the device checks its configuration: " << Read(complete).toString().toStdString();
    EXPECT_EQ(storageButton->text(), QStringLiteral("Incomplete Configuration"));

    Catalog::DacConfigurationProgress progress(
        ElementContext(), CatalogPage(QStringLiteral("DacConfigurationProgress")));
    progress.show();
    auto *information = Child<QLabel>(progress, QStringLiteral("labelInformation"));
    ASSERT_TRUE(information);

    // Location, tester, cable with three cores and a built-in procedure on the simple page.
    Catalog::SimpleCatalogEditor simple(ElementContext(),
                                        CatalogPage(QStringLiteral("SimpleCatalogEditor")));
    simple.resize(1000, 900);
    simple.show();
    auto *procedures = Child<QComboBox>(simple, QStringLiteral("cbProcedures"));
    ASSERT_TRUE(procedures);
    // The list may fill after the page is shown. The procedure is chosen by index 1 further down,
    // which needs both entries to be there.
    ASSERT_TRUE(Testing::WaitUntil([&] { return procedures->count() == 2; }, cSelectionWaitMs));
    // On this page the widget names carry the type, since "Name" exists for the tester and for the
    // cable. The customer page further down is searched by the bare property name.
    const auto field = [](const QString &type, const char *property) {
        return Catalog::PropertyWidgetName(type + QLatin1String(property));
    };
    TypeInto(simple, field(Catalog::Location::cTypeKey, "Location"), QStringLiteral("Harbour"));
    TypeInto(simple, field(Catalog::Location::cTypeKey, "SubStationNear"), QStringLiteral("North"));
    TypeInto(simple, field(Catalog::Location::cTypeKey, "SubStationFar"), QStringLiteral("South"));
    TypeInto(simple, field(Catalog::Tester::cTypeKey, "Name"), QStringLiteral("Ann"));
    TypeInto(simple, field(Catalog::Tester::cTypeKey, "Company"), QStringLiteral("Grid Works"));
    TypeInto(simple, field(Catalog::Cable::cTypeKey, "Name"), QStringLiteral("Feeder 7"));
    simple.findChild<DataEntryPropertyDisplayWidget *>(field(Catalog::Cable::cTypeKey, "U0"))
        ->setPropertyValue(12.0);
    auto *topology = simple
                         .findChild<DataEntryPropertyDisplayWidget *>(
                             field(Catalog::Cable::cTypeKey, "Topology"))
                         ->findChild<QComboBox *>();
    ASSERT_TRUE(topology);
    // Chosen by its data, so neither the order nor the language of the entries matters. If the
    // data were missing, findData() would return -1 and the box would be left without a selection.
    topology->setCurrentIndex(topology->findData(QVariant::fromValue(
        CommonDRELM::DAC::utils::ConvertDacCableTopologyToModeId(CommonDRELM::DAC::ThreeCore))));
    procedures->setCurrentIndex(1);
    Child<QPushButton>(simple, QStringLiteral("btnSave"))->click();

    // The customer on its own page.
    Catalog::Customer::CustomerEditor customers(ElementContext(),
                                                CatalogPage(QStringLiteral("CustomerEditor")));
    customers.resize(700, 600);
    customers.show();
    Child<QPushButton>(customers, QStringLiteral("btnCreate"))->click();
    // Typing must wait for the form: a read-only line edit ignores the keys. The field is looked
    // up anew in each poll, because it may not exist at the first one.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto *company = customers.findChild<DataEntryPropertyDisplayWidget *>(
                Catalog::PropertyWidgetName(QStringLiteral("Company")));
            return company && !company->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly);
        },
        cSelectionWaitMs));
    // The basic view: the fields that are hidden are not asked for.
    Child<QPushButton>(customers, QStringLiteral("btnToggleViewMode"))->click();
    TypeInto(customers, Catalog::PropertyWidgetName(QStringLiteral("Company")),
             QStringLiteral("City Grid"));
    TypeInto(customers, Catalog::PropertyWidgetName(QStringLiteral("Address")),
             QStringLiteral("1 Main Street"));
    TypeInto(customers, Catalog::PropertyWidgetName(QStringLiteral("ContactPerson")),
             QStringLiteral("Bo"));
    Child<QPushButton>(customers, QStringLiteral("btnCreateNew"))->click();

    // Returns the types instead of a count, so that the failure message can name the categories
    // that are still missing.
    const auto unselected = [&] {
        QStringList types;
        for (const QString &type : cSelectionTypes)
            if (selected(type).isEmpty())
                types << type;
        return types;
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return unselected().isEmpty(); }, cSelectionWaitMs))
        << "no selection of " << unselected().join(", ").toStdString();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return information->text() == QStringLiteral("All categories configured."); },
        cSelectionWaitMs))
        << information->text().toStdString();
    Screenshot(simple, QStringLiteral("CatalogSelectionSimpleEditor"));

    // The device follows: its procedure is the selected one, its configuration complete.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return Read(complete) == QVariant(true); }, cSelectionWaitMs))
        << "test_information_complete: " << Read(complete).toString().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return procedureStatus().value("status").toString() == QStringLiteral("success"); },
        cSelectionWaitMs))
        << Read(device->path({"response", "procedure_navigation"})).toString().toStdString();
    // With a single shot there would be no second level for the next check.
    EXPECT_GT(procedureStatus().value("number_of_shots").toInt(), 1);
    // The built-in procedure's second level is half the selected cable's U0 of 12 kV.
    EXPECT_EQ(procedureStatus().value("next_voltage").toString(), QStringLiteral("6.00 kV"));
    EXPECT_FALSE(Read(device->path({"request", "target_voltage"})).toString().isEmpty());
    // Waits for the old text to go and then compares the new one, so a wrong text appears in the
    // failure message. The button must therefore change straight from one text to the other.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return storageButton->text() != QStringLiteral("Incomplete Configuration"); },
        cSelectionWaitMs))
        << storageButton->text().toStdString();
    EXPECT_EQ(storageButton->text(), QStringLiteral("Start DAC measurement"));
    Screenshot(*overview, QStringLiteral("CatalogSelectionOverviewComplete"));

    // A tester removed in the catalogue makes the configuration incomplete again; the button
    // leads to the catalogue, which names what is missing.
    Catalog::SimpleCatalogEditor::SetRemovalConfirmation([](const QString &) { return true; });
    // The confirmation set above has to be in place by now; it answers the question about the
    // removal with yes.
    Child<QToolButton>(simple, QStringLiteral("tbRemoveTester"))->click();
    ASSERT_TRUE(Testing::WaitUntil([&] { return selected(Catalog::Tester::cTypeKey).isEmpty(); },
                                   cSelectionWaitMs));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return Read(complete) == QVariant(false); }, cSelectionWaitMs));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return storageButton->text() == QStringLiteral("Incomplete Configuration"); },
        cSelectionWaitMs))
        << storageButton->text().toStdString();
    EXPECT_TRUE(information->text().contains(QStringLiteral("Tester")))
        << information->text().toStdString();
    // Clicked after its text has changed back, since with a complete configuration the same button
    // offers the measurement.
    storageButton->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return Read(NavigationPath({"active"})).toString() == QStringLiteral("TestCatalog"); },
        cSelectionWaitMs));

    // The configuration is incomplete again, so the sequence has not come to its end by itself. It
    // is stopped here while the pages, the overview and the device still exist.
    configuration.abortExecution();
}

} // namespace
} // namespace PellwickElementTests
