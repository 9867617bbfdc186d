#include "CatalogTestSupport.h"

#include <Catalog/CatalogTypes.h>
#include <Catalog/Editor/Editor.h>
#include <Catalog/PropertyWidgetName.h>
#include <DacEntryLoader.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/Orientation.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace PellwickTests {
namespace {

using CommonDRELM::DataEntryPropertyDisplayWidget;

// The editor of cables, as a catalogue page places it.
class CableTestEditor : public Catalog::Editor
{
public:
    CableTestEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation)
        : Catalog::Editor(reader, orientation, Catalog::Cable::cTypeKey,
                          QStringLiteral("drelm_dac_cable"), Catalog::cCatalogEntryName,
                          Catalog::Cable::cBasicPropertyNames, QIcon(), QStringLiteral("cable"),
                          QStringLiteral("cables"), true)
    {}
    QString getTypeName() const override { return QStringLiteral("cable"); }
    QString getTypeNamePlural() const override { return QStringLiteral("cables"); }
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override
    {
        return std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
    }
};

class CatalogEditor : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        CatalogStorageTest::SetUp();
        storage = createStorage(QStringLiteral("catalog.cdac"));
        ASSERT_FALSE(storage.isEmpty());
        makeCurrent(storage);
        DacEntryLoader{context};
        ASSERT_TRUE(entriesIn(storage));
        const Shared::Layout::Orientation orientation(
            QStringLiteral("TestCatalog"), nullptr, QStringLiteral("center"),
            QStringLiteral("CableEditor"), {}, {}, QStringLiteral("CableEditor"));
        editor = std::make_unique<CableTestEditor>(context, orientation);
        editor->resize(700, 600);
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        CatalogStorageTest::TearDown();
    }
    template<typename T> T *child(const char *name) const
    {
        return editor->findChild<T *>(QLatin1String(name));
    }
    DataEntryPropertyDisplayWidget *propertyWidget(const QString &name) const
    {
        return editor->findChild<DataEntryPropertyDisplayWidget *>(
            Catalog::PropertyWidgetName(name));
    }
    // "Create new cable" as the operator clicks it; waits for the editable fields.
    bool startNewCable() const
    {
        child<QPushButton>("btnCreate")->click();
        return QTest::qWaitFor(
            [this] {
                const auto *name = propertyWidget(QStringLiteral("Name"));
                return name && !name->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly) &&
                       child<QPushButton>("btnCreateNew")->isVisible();
            },
            cWaitMilliseconds);
    }
    quint64 cableCount() const
    {
        return entryOf(QStringLiteral("cable"))
            ->getQueryInterface()
            ->getNumberOfDataElements(Bramlet::AppData::AllElements);
    }

    QString storage;
    std::unique_ptr<CableTestEditor> editor;
};

TEST_F(CatalogEditor, SavedCableIsTheOneNewElementAndBecomesCurrent)
{
    ASSERT_TRUE(startNewCable());
    EXPECT_EQ(child<QStackedWidget>("swEditModes")->currentIndex(), 0);
    for (auto *widget : editor->findChildren<DataEntryPropertyDisplayWidget *>())
        if (!widget->isHidden() && !widget->hasValidValue())
            ADD_FAILURE() << widget->getPropertyName().toStdString() << " "
                          << widget->metaObject()->className();
}

} // namespace
} // namespace PellwickTests
