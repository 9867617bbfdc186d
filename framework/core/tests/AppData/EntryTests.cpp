// Entries: their description, their load status mirrored into the configuration repository,
// and the references that stand for their elements.
#include "AppDataTestSupport.h"

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppData/Data/Elements/ElementReference.h>

#include <Testing/LogCapture.h>

namespace AppDataTests {

class EntryBasics : public AppDataFixture
{};

TEST_F(EntryBasics, LoadStatusIsMirroredIntoTheConfiguration)
{
    const Entry::Ptr entry = makeEntry(Float);
    EXPECT_EQ(entry->getLoadStatus(), NotLoaded);
    const QString path = config()->getPathFromPathElements(
        {"appdata", entry->getNodePath()->getFullPath(), "loaded"});

    // The status is written without waiting for the write to finish.
    const auto mirroredText = [&path] {
        QVariant text;
        config()->getAttributesQueryInterface()->readAttributeValue(path, text, QMetaType::QString);
        return text.toString();
    };
    EXPECT_TRUE(entry->setLoadStatus(CurrentlyLoading));
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredText() == "currently_loading"; }));
    EXPECT_TRUE(entry->setLoadStatus(Loaded));
    EXPECT_EQ(entry->getLoadStatus(), Loaded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredText() == "loaded"; }));

    EXPECT_FALSE(entry->setLoadStatus(UnknownLoadStatus));
    EXPECT_EQ(entry->getLoadStatus(), Loaded);
}

TEST_F(EntryBasics, DescriptionAnswersThroughTheInterface)
{
    struct Row
    {
        quint64 capacity;
        bool single;
    };
    for (const Row row : {Row{0, false}, Row{1, true}, Row{2, false}}) {
        const Entry::Ptr entry = makeEntry(Text, row.capacity, nullptr, "cls", "name");
        EXPECT_EQ(entry->isSingleElement(), row.single) << row.capacity;
        EXPECT_EQ(entry->getCapacity(), row.capacity);
        EXPECT_EQ(entry->getName(), "name");
        EXPECT_EQ(entry->getClassification(), "cls");
        EXPECT_EQ(entry->getPersistence(), Volatile);
        EXPECT_EQ(entry->getCategory()->getCategoryType(), Text);
        EXPECT_EQ(entry->getUuid(), entry->getId());
    }
}

TEST_F(EntryBasics, ReferenceAnswersEmptyOnceItsElementIsGone)
{
    const Entry::Ptr entry = makeEntry(Float);
    const QString uuid = appendValue(entry, 1, 1.0);
    std::shared_ptr<Data::Elements::ElementReference> reference;
    {
        Element::Ptr created = element(entry, uuid);
        reference.reset(
            new Data::Elements::ElementReference(
                uuid, std::static_pointer_cast<Bramlet::AppData::Interfaces::DataElementInterface>(
                          created)),
            [](Data::Elements::ElementReference *node) {
                Shared::Hierarchy::HierarchyNode::Release(node);
            });
        EXPECT_EQ(reference->getUuid(), uuid);
        EXPECT_TRUE(reference->getQueryInterface());
        const auto deleted = repository()->getThreadPool()->startDeleteTask(
            created, created->getNodePath()->getFullPath(), Notification::PostDelete);
        ASSERT_TRUE(deleted && deleted->wait(-1));
    }
    ASSERT_TRUE(Testing::WaitUntil([&] { return reference->getUuid().isEmpty(); }));
    EXPECT_FALSE(reference->getQueryInterface());
    EXPECT_FALSE(reference->getManipulationInterface());
    EXPECT_FALSE(std::const_pointer_cast<const Data::Elements::ElementReference>(reference)
                     ->getQueryInterface());
}

TEST_F(EntryBasics, ProvidersHandedOutKeepTheirElementAndEntryAlive)
{
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementQueryInterface> elementQuery;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryQueryInterface> entryQuery;
    std::weak_ptr<Shared::Hierarchy::HierarchyNode> elementNode;
    std::weak_ptr<Shared::Hierarchy::HierarchyNode> entryNode;
    {
        const Entry::Ptr entry = makeEntry(Float);
        const Element::Ptr created = element(entry, appendValue(entry, 1, 2.5));
        elementQuery = created->getQueryInterface();
        entryQuery = entry->getQueryInterface();
        elementNode = created;
        entryNode = entry;
        ASSERT_TRUE(deleteNode(created));
        ASSERT_TRUE(deleteNode(entry));
    }
    EXPECT_EQ(elementQuery->getParsedData()->toDouble(), 2.5);
    EXPECT_EQ(entryQuery->getNumberOfDataElements(AllElements), 0u);
    elementQuery.reset();
    entryQuery.reset();
    EXPECT_TRUE(Testing::WaitUntil([&] { return elementNode.expired() && entryNode.expired(); }));
}

} // namespace AppDataTests
