/*
 * Checks the attribute tree items, the tree model built from a path pattern, and the table model
 * filled by path list, by drop or by row insertion. Model tests first assert that the framework
 * core is loaded, create attributes under a root path obtained for that test, build the model,
 * then compare its cells, flags and signals with exact expectations. The item tests need no core
 * and follow object lifetime through QPointer. Tests of the periodic refresh run the event loop
 * through QSignalSpy::wait, because the table is expected to read its values again without being
 * asked.
 */
#include "Models/ModelsTestSupport.h"

#include <Utilities/ModelViews/AdvancedAttributeModel.h>
#include <Utilities/ModelViews/AttributeModel.h>
#include <Utilities/ModelViews/AttributeModelItem.h>
#include <Utilities/ModelViews/AttributeTreeModelItem.h>

#include <QDataStream>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace ModelsTests {
namespace {

using Utilities::ModelViews::AdvancedAttributeModel;
using Utilities::ModelViews::AttributeModel;
using Utilities::ModelViews::AttributeModelItem;

// The drag payload of the attribute tree: pairs of full path and name.
std::unique_ptr<QMimeData> AttributeModelTestsPayload(const QList<QPair<QString, QString>> &pairs)
{
    // The order of the writes is the format: path first, then name, for each pair, with no count
    // in front. A reader has to take strings in the same order until the bytes run out.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const auto &pair : pairs)
        stream << pair.first << pair.second;
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/plain"), bytes);
    return data;
}

// Reads a row as the view would show it. An invalid QVariant turns into an empty string here, so a
// cell without a value and a cell with empty text compare equal.
QStringList AttributeModelTestsRow(const AdvancedAttributeModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
    return cells;
}

TEST(AttributeModelItem, KeepsChildrenInOrderAndFindsThemByExactNameAndRow)
{
    auto *root = new AttributeModelItem({"Attribute", "Value"}, nullptr);
    // QPointer becomes null when its object is destroyed, which lets the end of the test see what
    // deleting the root took with it.
    QPointer<AttributeModelItem> a = new AttributeModelItem({"a", QVariant()}, root);
    QPointer<AttributeModelItem> b = new AttributeModelItem({"b", "1"}, root);
    // Naming a parent in the constructor does not make the item a child; only addChild does. The
    // stray therefore has no row and outlives the root, and the test has to delete it itself.
    QPointer<AttributeModelItem> stray = new AttributeModelItem({"stray"}, root);
    EXPECT_EQ(-1, stray->getRow()); // not added to its parent
    EXPECT_TRUE(root->addChild(a));
    EXPECT_TRUE(root->addChild(b));
    // A second addition of the same item is refused, so the count below stays at 2.
    EXPECT_FALSE(root->addChild(a));
    EXPECT_FALSE(root->addChild(nullptr));

    EXPECT_EQ(2u, root->getNumberOfChildren());
    EXPECT_EQ(b, root->getChildById("b"));
    EXPECT_TRUE(root->getChildById("B").isNull());
    EXPECT_EQ(a, root->getChildByRow(0));
    EXPECT_TRUE(root->getChildByRow(2).isNull());
    // The largest unsigned value would become -1 if it were narrowed to int, so this covers a row
    // check done after such a conversion.
    EXPECT_TRUE(root->getChildByRow(quint64(-1)).isNull());
    // An item without a parent reports row 0, unlike the stray, whose parent does not list it and
    // which reports -1.
    EXPECT_EQ(0, root->getRow());
    EXPECT_EQ(1, b->getRow());
    EXPECT_EQ(root, b->parent());
    EXPECT_EQ(2u, b->getColumnCount());
    // The item has two cells, so column 2 is the first one out of range and yields an invalid
    // value.
    EXPECT_FALSE(b->getDataByColumn(2).isValid());

    delete root;
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(stray.isNull());
    delete stray.data();
}

// Both item kinds, made the way each is made.
AttributeModelItem *AttributeModelTestsMake(const QString &name, AttributeModelItem *parent,
                                            AttributeModelItem *)
{
    // The unnamed third parameter is only a tag. The typed test passes a null pointer of the
    // wanted type, which selects the overload even when the parent is a plain nullptr that would
    // fit both.
    return new AttributeModelItem({name, QVariant()}, parent);
}

Utilities::ModelViews::AttributeTreeModelItem *
AttributeModelTestsMake(const QString &name, Utilities::ModelViews::AttributeTreeModelItem *parent,
                        Utilities::ModelViews::AttributeTreeModelItem *)
{
    // This item kind takes one more constructor argument between the cells and the parent; the
    // children tests leave it null.
    return new Utilities::ModelViews::AttributeTreeModelItem({name, QVariant()}, nullptr, parent);
}

// The fixture is empty: it only carries the item type, so the same test body runs once for each
// kind in the list below.
template<typename Item> class AttributeItemChildren : public ::testing::Test
{};
using AttributeItemKinds =
    ::testing::Types<AttributeModelItem, Utilities::ModelViews::AttributeTreeModelItem>;
TYPED_TEST_SUITE(AttributeItemChildren, AttributeItemKinds);

// Finding by name and the rows of the children agree with a walk of the children in row order
// through a long run of random insertions (names repeat) and deletions (addresses come back).
TYPED_TEST(AttributeItemChildren, LookupsAgreeWithAWalkOfTheChildrenThroughInsertsAndDeletes)
{
    using Item = TypeParam;
    auto *root = AttributeModelTestsMake("root", nullptr, static_cast<Item *>(nullptr));
    // The fixed seed repeats the same sequence on each run, so a failure at a given step can be
    // reproduced.
    QRandomGenerator random(20261217);
    QList<QPointer<Item>> live;
    // It shares the name n0 with possible children but is never added. A lookup of n0 must not
    // return it, and its row must stay -1 throughout.
    QPointer<Item> outsider = AttributeModelTestsMake("n0", root, static_cast<Item *>(nullptr));
    // Twelve names, n0 to n11, for a list that grows far longer, so duplicates are the normal
    // case.
    const auto name = [&random] { return QStringLiteral("n%1").arg(random.bounded(12)); };
    for (int step = 0; step < 3000; ++step) {
        // Two of the three possible draws insert and one deletes, so the list grows by about one
        // child in three steps. An empty list forces an insertion, since there is nothing to
        // delete.
        if (live.isEmpty() || random.bounded(3) > 0) {
            QPointer<Item> child =
                AttributeModelTestsMake(name(), root, static_cast<Item *>(nullptr));
            ASSERT_TRUE(root->addChild(child));
            ASSERT_FALSE(root->addChild(child));
            live << child;
        } else {
            // The child is deleted directly, without a call to the root. The root's lookups must
            // therefore cope with children that vanish, and with a new child allocated at an old
            // address.
            delete live.takeAt(random.bounded(live.size())).data();
        }
        // The full comparison runs at steps 0, 50, 100 and so on, 60 times in all, which keeps the
        // quadratic part of the test short.
        if (step % 50 != 0)
            continue;
        // The walk: the first existing child of each name, and each child's row.
        QHash<QString, QPointer<Item>> first;
        // A null entry is skipped rather than failed, so the test accepts gaps left by deleted
        // children. What it demands is that an existing child reports the very row under which it
        // was found.
        for (quint64 row = 0; row < root->getNumberOfChildren(); ++row) {
            const QPointer<Item> child = root->getChildByRow(row);
            if (!child)
                continue;
            ASSERT_EQ(child->getRow(), int(row));
            const QString id = child->getDataByColumn(0).toString();
            // Only the lowest row of a name is kept. With n3 in rows 4 and 9, getChildById("n3")
            // has to return the one in row 4.
            if (!first.contains(id))
                first.insert(id, child);
        }
        // Runs to n12, a name that is never given out. There, as for a name whose children are all
        // deleted, the expected result is a null pointer.
        for (int n = 0; n < 13; ++n) {
            const QString id = QStringLiteral("n%1").arg(n);
            ASSERT_EQ(root->getChildById(id), first.value(id)) << step << " " << qPrintable(id);
        }
        ASSERT_EQ(outsider->getRow(), -1);
    }
    // Deleting the root must take the added children along, while the outsider is still there to
    // be deleted by hand.
    delete root;
    for (const auto &child : live)
        EXPECT_TRUE(child.isNull());
    delete outsider.data();
}

TEST(AttributeModel, ShowsEveryMatchingAttributeOnceWithSimplifiedValues)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("tree");
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", "  two   words "));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.d", 5));
    ASSERT_TRUE(CreateAttribute(root + ".e", true));

    AttributeModel model(root + ".*", nullptr);
    // The root path has two elements, models_tests and a unique one. The tree shows them as
    // separate levels, so the second is cut out for the expected text.
    const QString top = root.section('.', 1);
    // Two spaces of indentation stand for one level. In this expected text the two elements above
    // the pattern end in a dash, while a and b are matched by it and show an empty value. The
    // padded text is shown as "two words", trimmed and with inner runs of spaces reduced to one.
    EXPECT_EQ(Text({"models_tests|-", "  " + top + "|-", "    a|", "      b|",
                    "        c|two words", "        d|5", "    e|true"}),
              Dump(model));
    EXPECT_EQ(2, model.columnCount({}));
    const QModelIndex c = Find(model, root + ".a.b.c");
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(Find(model, root + ".a.b"), c.parent());
    EXPECT_EQ(0, model.rowCount(c.sibling(c.row(), 1)));
    // This model offers neither dragging nor dropping, unlike the table model tested further down.
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, model.flags(c));
    EXPECT_FALSE(model.data(c, Qt::ToolTipRole).isValid());
}

TEST(AttributeModel, PatternMatchingNothingLeavesOnlyTheHeader)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    AttributeModel model(UniqueRoot("nothing") + ".*", nullptr);
    EXPECT_EQ(0, model.rowCount({}));
    EXPECT_EQ(2, model.columnCount({}));
    EXPECT_EQ("Attribute", model.headerData(0, Qt::Horizontal, Qt::DisplayRole));
    EXPECT_EQ("Value", model.headerData(1, Qt::Horizontal, Qt::EditRole));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_EQ(Qt::NoItemFlags, model.flags({}));
}

TEST(AdvancedAttributeModel, EmptyTableHasFiveNamedColumnsAndAcceptsDropsOnItsEmptyArea)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    AdvancedAttributeModel model(nullptr);
    EXPECT_EQ(0, model.rowCount());
    EXPECT_EQ(5, model.columnCount());
    QStringList headers;
    for (int section = 0; section < 5; ++section)
        headers << model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(
        QStringList({"Attribute Name", "Value", "Data Type", "Is Valid", "Full Attribute Path"}),
        headers);
    // Sections 0 to 4 are named, so 5 is the first one out of range.
    EXPECT_FALSE(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // A drop on the empty area arrives with an invalid index. Without this flag a table that has
    // no rows yet could not receive its first attribute by dragging.
    EXPECT_EQ(Qt::ItemIsDropEnabled, model.flags({}));
    EXPECT_EQ(QStringList{"text/plain"}, model.mimeTypes());
    EXPECT_EQ(Qt::CopyAction | Qt::MoveAction, model.supportedDropActions());
}

TEST(AdvancedAttributeModel, ListsEachExistingAttributeOnceWithValueTypeAndValidity)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("watch");
    ASSERT_TRUE(CreateAttribute(root + ".list", QStringList{"a", "b"}));
    ASSERT_TRUE(CreateAttribute(root + ".variants", QVariantList{1, "x"}));
    ASSERT_TRUE(CreateAttribute(root + ".number", 2.5));
    ASSERT_TRUE(CreateAttribute(root + ".empty", QVariant()));

    AdvancedAttributeModel model(nullptr);
    // The missing path is left out and the repeated one gets a single row, so four paths give two
    // rows.
    model.loadCustomAttributeList(
        {root + ".list", root + ".missing", root + ".variants", root + ".list"});
    // A second load adds to the rows instead of replacing them. The variants path is already
    // listed and keeps row 1; number and empty follow as rows 2 and 3.
    model.loadCustomAttributeList({root + ".number", root + ".variants", root + ".empty"});

    EXPECT_EQ(QStringList({root + ".list", root + ".variants", root + ".number", root + ".empty"}),
              model.getAttributeFullPathList());
    EXPECT_EQ(QStringList({"list", "a,b", "QStringList", "true", root + ".list"}),
              AttributeModelTestsRow(model, 0));
    // A variant list is not written out in its cell, which holds a fixed hint instead, while the
    // string list above is joined with commas.
    EXPECT_EQ(QStringList({"variants", "Double Click To See Value", "QVariantList", "true",
                           root + ".variants"}),
              AttributeModelTestsRow(model, 1));
    EXPECT_EQ(QStringList({"number", "2.5", "double", "true", root + ".number"}),
              AttributeModelTestsRow(model, 2));
    // The attribute exists, so it is listed, but it holds an invalid QVariant and therefore has no
    // type name and counts as not valid.
    EXPECT_EQ(QStringList({"empty", "", "", "false", root + ".empty"}),
              AttributeModelTestsRow(model, 3));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::EditRole).isValid());
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                  Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren,
              model.flags(model.index(0, 0)));
}

TEST(AdvancedAttributeModel, InsertedRowsAreAppendedAndUpdateDataWritesTheLastRow)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    AdvancedAttributeModel model(nullptr);
    ASSERT_TRUE(model.insertRows(0, 3));
    // An invalid index is refused even though there are rows that could be written.
    EXPECT_FALSE(model.updateData({}, "p", "n", 1));

    // Created after the first insertion, so the spy counts only the second one.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Row 0 is asked for, but the three existing rows stay in front: the signal must name rows 3
    // to 4, that is 3 + 2 - 1 as the last.
    ASSERT_TRUE(model.insertRows(0, 2));
    ASSERT_EQ(1, inserted.count());
    EXPECT_EQ(3, inserted.at(0).at(1).toInt());
    EXPECT_EQ(4, inserted.at(0).at(2).toInt());
    EXPECT_EQ(QStringList({"", "", "QString", "true", ""}), AttributeModelTestsRow(model, 4));

    // The index only has to be valid; its row is not the one written. Row 0 is passed, row 4
    // changes and row 0 keeps its initial cells.
    EXPECT_TRUE(model.updateData(model.index(0, 0), "full.path", "name", 7));
    EXPECT_EQ(QStringList({"name", "7", "int", "true", "full.path"}),
              AttributeModelTestsRow(model, 4));
    EXPECT_EQ(QStringList({"", "", "QString", "true", ""}), AttributeModelTestsRow(model, 0));

    // Removes rows 1 to 3 of five. Row 0 and the written row 4 remain, the latter now as row 1.
    EXPECT_TRUE(model.removeRows(1, 3));
    EXPECT_EQ(QStringList({"", "full.path"}), model.getAttributeFullPathList());
    // Five rows from row 1 on would pass the end of a two-row table. The whole request is refused,
    // with no partial removal.
    EXPECT_FALSE(model.removeRows(1, 5));
    EXPECT_EQ(2, model.rowCount());
}

TEST(AdvancedAttributeModel, DropAddsTheLastPayloadAttributeOnceAndRefusesOtherDrops)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("drop");
    ASSERT_TRUE(CreateAttribute(root + ".a", 1));
    ASSERT_TRUE(CreateAttribute(root + ".b", "text"));
    AdvancedAttributeModel model(nullptr);

    const auto payload = AttributeModelTestsPayload({{root + ".a", "a"}, {root + ".b", "b"}});
    QMimeData plain;
    // The same bytes under another format, so that a refusal can only come from the format.
    plain.setData("application/octet-stream", payload->data("text/plain"));
    // An ignored action reports success before the format matters, yet adds nothing.
    EXPECT_TRUE(model.dropMimeData(&plain, Qt::IgnoreAction, -1, -1, {}));
    EXPECT_FALSE(model.dropMimeData(&plain, Qt::CopyAction, -1, -1, {}));
    // Column 1 is refused, while the accepted drops in this test use column 0 or -1.
    EXPECT_FALSE(model.dropMimeData(payload.get(), Qt::CopyAction, -1, 1, {}));
    EXPECT_EQ(0, model.rowCount());

    // The payload holds a and b, but only the last pair is added. Row 7 does not exist and is not
    // used as a position: the attribute lands in row 0.
    EXPECT_TRUE(model.dropMimeData(payload.get(), Qt::CopyAction, 7, 0, {}));
    EXPECT_EQ(QStringList({"b", "text", "QString", "true", root + ".b"}),
              AttributeModelTestsRow(model, 0));
    // The attribute is already listed, so a second drop fails, whichever of the supported actions
    // it uses.
    EXPECT_FALSE(model.dropMimeData(payload.get(), Qt::MoveAction, -1, 0, {}));
    EXPECT_EQ(1, model.rowCount());

    const auto missing = AttributeModelTestsPayload({{root + ".gone", "gone"}});
    // Unlike loadCustomAttributeList, a drop accepts a path without an attribute and lists it as
    // not valid. Dropping onto row 0 still appends, here as row 1.
    EXPECT_TRUE(model.dropMimeData(missing.get(), Qt::CopyAction, -1, -1, model.index(0, 0)));
    EXPECT_EQ(QStringList({"gone", "", "", "false", root + ".gone"}),
              AttributeModelTestsRow(model, 1));
}

TEST(AdvancedAttributeModel, RefreshReadsEveryValueAgainAndSignalsTheWholeView)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("refresh");
    ASSERT_TRUE(CreateAttribute(root + ".a", 1));
    ASSERT_TRUE(CreateAttribute(root + ".b", 2));
    AdvancedAttributeModel model(nullptr);
    model.loadCustomAttributeList({root + ".a", root + ".b"});
    ASSERT_EQ(Bramlet::Notification::UpdateSucceeded, WriteAttribute(root + ".a", 10));
    ASSERT_TRUE(BindingsTests::DeleteAttribute(root + ".b"));

    // Both changes are made before the spy exists and nothing asks the model to refresh, so the
    // signal awaited here comes from the model's own refresh.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(changed.wait(5000));
    // Invalid corners stand for the whole view instead of a cell range. The receiver cannot learn
    // from them which rows changed.
    EXPECT_FALSE(changed.at(0).at(0).toModelIndex().isValid());
    EXPECT_FALSE(changed.at(0).at(1).toModelIndex().isValid());
    EXPECT_EQ("10", model.data(model.index(0, 1), Qt::DisplayRole).toString());
    // The row of a deleted attribute stays in the table and only turns not valid.
    EXPECT_EQ(false, model.data(model.index(1, 3), Qt::DisplayRole));
}

// An empty list reads nothing and signals nothing: its view would lay its header out again on
// every refresh. Rows start the refresh, removing the last one ends it.
TEST(AdvancedAttributeModel, RefreshRunsOnlyWhileRowsAreListed)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("idle");
    ASSERT_TRUE(CreateAttribute(root + ".a", 1));
    AdvancedAttributeModel model(nullptr);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Here a timeout is the success. The wait proves something only as long as it is longer than
    // the refresh period, so the two have to be changed together.
    EXPECT_FALSE(changed.wait(1500)) << "an empty list refreshed";

    model.loadCustomAttributeList({root + ".a"});
    // Drops anything emitted by the load itself, so the next wait is answered by a later refresh.
    changed.clear();
    ASSERT_TRUE(changed.wait(5000));

    ASSERT_TRUE(model.removeRows(0, 1));
    // Same reason as after the load: signals caused by the removal must not count as a refresh.
    changed.clear();
    EXPECT_FALSE(changed.wait(1500)) << "a list emptied again refreshed";
}

} // namespace
} // namespace ModelsTests
