/*
 * Checks the attribute tree model that shows live values and lets attributes be moved by drag and
 * drop. Each test creates attributes under its own root, builds the model from a pattern and finds
 * items by full path. The drop tests take a payload from the model's own mimeData, hand it back to
 * dropMimeData and answer the dialogs opened on the way with a DialogScript, which has to exist
 * before the drop starts. Results are then read from the attributes themselves, not only from the
 * model.
 */
#include "Models/ModelsTestSupport.h"

#include <Utilities/ModelViews/AttributeTreeViewModel.h>

#include <QDataStream>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace ModelsTests {
namespace {

using Utilities::ModelViews::AttributeTreeViewModel;

// Reads just the first pair of the payload, path before name. If the bytes are empty, both strings
// stay empty.
QPair<QString, QString> AttributeTreeViewModelTestsPayload(const QMimeData &data)
{
    QByteArray bytes = data.data("text/plain");
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QPair<QString, QString> pair;
    stream >> pair.first >> pair.second;
    return pair;
}

DialogScript::Answer AttributeTreeViewModelTestsConfirm(QMessageBox::StandardButton button)
{
    // The answer runs later, while the drop waits in the dialog, so the button is captured by
    // value. Besides clicking, it checks that No is the default, so that a stray Enter key does
    // not move anything.
    return [button](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ("Do You Want To Move The Attribute ?", box->text());
        EXPECT_EQ(QMessageBox::No, box->standardButton(box->defaultButton()));
        box->button(button)->click();
    };
}

DialogScript::Answer AttributeTreeViewModelTestsPaste(const QString &name, bool asChild)
{
    return [name, asChild](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(name);
        // Sets both choices explicitly instead of relying on the preselected one. With asChild
        // false, the button "Child" gets false == false only for the other button, which is
        // thereby checked.
        for (auto *button : dialog->findChildren<QRadioButton *>())
            button->setChecked((button->text() == "Child") == asChild);
        dialog->accept();
    };
}

TEST(AttributeTreeViewModel, ModelWithoutPathHasOnlyTheHeader)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    AttributeTreeViewModel model(nullptr);
    EXPECT_EQ(0, model.rowCount({}));
    EXPECT_EQ(2, model.columnCount({}));
    EXPECT_EQ("Attribute", model.headerData(0, Qt::Horizontal, Qt::DisplayRole));
    EXPECT_EQ("Value", model.headerData(1, Qt::Horizontal, Qt::DisplayRole));
    EXPECT_EQ(Qt::NoItemFlags, model.flags({}));
    EXPECT_EQ(QStringList{"text/plain"}, model.mimeTypes());
}

TEST(AttributeTreeViewModel, BuildsEachPathElementOnceAndShowsLiveValues)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("live");
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", " 1   2 "));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.d", 4));

    AttributeTreeViewModel model(root + ".*", nullptr);
    const QString top = root.section('.', 1);
    // Two attributes share a and b, and each of these elements appears once. The value " 1   2 "
    // is shown trimmed and with single spaces.
    EXPECT_EQ(Text({"models_tests|-", "  " + top + "|-", "    a|", "      b|", "        c|1 2",
                    "        d|4"}),
              Dump(model));
    const QModelIndex c = Find(model, root + ".a.b.c");
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                  Qt::ItemIsDropEnabled,
              model.flags(c));

    // Column 1 reads the attribute when asked, not the text of the build.
    ASSERT_EQ(Bramlet::Notification::UpdateSucceeded, WriteAttribute(root + ".a.b.d", 5));
    // Item d is row 1 below b, so sibling(1, 1) is its value cell. No events are processed between
    // write and read, so the 5 can't come from a change notification handled in the meantime.
    EXPECT_EQ("5", model.data(Find(model, root + ".a.b.d").sibling(1, 1), Qt::DisplayRole));

    ASSERT_TRUE(CreateAttribute(root + ".x", 0));
    // The narrower pattern no longer matches x, nor a itself. Item a is still needed as the way to
    // b but now carries the dash of an unmatched element.
    model.resetModel(root + ".a.*");
    EXPECT_EQ(Text({"models_tests|-", "  " + top + "|-", "    a|-", "      b|", "        c|1 2",
                    "        d|5"}),
              Dump(model));
}

// Reads in a row without a return to the event loop keep one tree, not one per read: nothing
// of the replaced tree stays reachable once the read ends.
TEST(AttributeTreeViewModel, NewReadReleasesTheReplacedTreeAtOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("released");
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".b.d", 2));
    AttributeTreeViewModel model(root + ".*", nullptr);
    // A persistent index follows its item through model changes and turns invalid once the model
    // gives the item up, so it shows whether the old tree is still held.
    const QPersistentModelIndex replaced = Find(model, root + ".a.c");
    ASSERT_TRUE(replaced.isValid());

    model.resetModel(root + ".b.*");
    // Checked straight after the call, with no event processing in between; a release left to the
    // event loop would fail here.
    EXPECT_FALSE(replaced.isValid());
    const QString top = root.section('.', 1);
    EXPECT_EQ(Text({"models_tests|-", "  " + top + "|-", "    b|-", "      d|2"}), Dump(model));
}

TEST(AttributeTreeViewModel, ValueChangeSignalsOnlyTheRowOfThatAttribute)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("changes");
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".a.d", 2));
    AttributeTreeViewModel model(root + ".*", nullptr);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    ASSERT_EQ(Bramlet::Notification::UpdateSucceeded, WriteAttribute(root + ".a.d", 3));
    // The predicate processes events itself, since the change reaches the model only while events
    // are handled.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return !changed.isEmpty();
        },
        5000));
    const QModelIndex d = Find(model, root + ".a.d");
    // Exactly one signal, from the name cell to the value cell of d. A second one would mean that
    // the unchanged sibling c, or the whole tree, was announced as well.
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(d, changed.at(0).at(0).toModelIndex());
    EXPECT_EQ(d.sibling(d.row(), 1), changed.at(0).at(1).toModelIndex());
    EXPECT_EQ("3", model.data(changed.at(0).at(1).toModelIndex(), Qt::DisplayRole));
}

TEST(AttributeTreeViewModel, RecreatedAttributeIsShownAgainInItsItem)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("recreated");
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 1));
    AttributeTreeViewModel model(root + ".*", nullptr);
    // Deletion and creation follow each other before the model handles any events. The item must
    // then pick up the new attribute and show 9 instead of staying tied to the deleted one.
    ASSERT_TRUE(BindingsTests::DeleteAttribute(root + ".a.c"));
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 9));

    const QModelIndex c = Find(model, root + ".a.c");
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return model.data(c.sibling(c.row(), 1), Qt::DisplayRole) == "9";
        },
        5000));
}

TEST(AttributeTreeViewModel, DragCarriesTheFullPathAndNameOfTheItem)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("drag");
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", 1));
    AttributeTreeViewModel model(root + ".*", nullptr);
    const QModelIndex c = Find(model, root + ".a.b.c");

    // The selection starts with the root, yet the payload's first pair belongs to c, the last
    // index given. That index is in the value column, and the payload still carries the name "c",
    // not the value 1. The caller owns the returned object.
    const std::unique_ptr<QMimeData> data(model.mimeData({Find(model, root), c.sibling(0, 1)}));
    EXPECT_EQ(qMakePair(root + ".a.b.c", QString("c")), AttributeTreeViewModelTestsPayload(*data));
    // An empty selection still yields an object with the right format but without bytes, so
    // callers need no null check.
    const std::unique_ptr<QMimeData> empty(model.mimeData({}));
    EXPECT_TRUE(empty->hasFormat("text/plain"));
    EXPECT_TRUE(empty->data("text/plain").isEmpty());
}

TEST(AttributeTreeViewModel, DropMovesTheAttributeAsChildOrSiblingOfTheTarget)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    struct Case
    {
        QString target;
        bool asChild;
        QString moved;
    };
    // A child goes below the target, a sibling below the target's parent. So c dropped on x.y
    // becomes x.c as a sibling and x.y.c as a child.
    const QList<Case> cases = {{"x", true, "x.c"}, {"x.y", false, "x.c"}, {"x.y", true, "x.y.c"}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.target.toStdString() + (test.asChild ? " child" : " sibling"));
        // A new root per case keeps the attributes moved by one case out of the next.
        const QString root = UniqueRoot("move");
        ASSERT_TRUE(CreateAttribute(root + ".a.b.c", 7));
        // The moved attribute has a value of its own and a descendant, so both must arrive: 7 at
        // the new path and 8 below it.
        ASSERT_TRUE(CreateAttribute(root + ".a.b.c.d", 8));
        ASSERT_TRUE(CreateAttribute(root + ".x.y", 0));
        AttributeTreeViewModel model(root + ".*", nullptr);
        QSignalSpy refresh(&model, &AttributeTreeViewModel::refreshAttributeTree);
        const std::unique_ptr<QMimeData> data(model.mimeData({Find(model, root + ".a.b.c")}));

        // The answers are used in order: first the confirmation, then the name dialog. The dots
        // around "c" must not end up in the new path.
        DialogScript script({AttributeTreeViewModelTestsConfirm(QMessageBox::Yes),
                             AttributeTreeViewModelTestsPaste(".c.", test.asChild)});
        EXPECT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0,
                                       Find(model, root + "." + test.target)));
        EXPECT_EQ(2, script.answered());
        EXPECT_EQ(1, refresh.count());
        EXPECT_EQ(7, ReadAttribute(root + "." + test.moved));
        EXPECT_EQ(8, ReadAttribute(root + "." + test.moved + ".d"));
        EXPECT_FALSE(Exists(root + ".a.b.c"));
        EXPECT_FALSE(Exists(root + ".a.b.c.d"));
    }
}

TEST(AttributeTreeViewModel, RefusedOrCancelledDropChangesNothing)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("refuse");
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".x", 0));
    AttributeTreeViewModel model(root + ".*", nullptr);
    QSignalSpy refresh(&model, &AttributeTreeViewModel::refreshAttributeTree);
    const std::unique_ptr<QMimeData> data(model.mimeData({Find(model, root + ".a.c")}));
    const QModelIndex x = Find(model, root + ".x");

    // An ignored action returns true without opening a dialog, and a drop on the value column is
    // refused just as early. No script is active for either.
    EXPECT_TRUE(model.dropMimeData(data.get(), Qt::IgnoreAction, -1, 0, x));
    EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 1, x));
    {
        // After No the name dialog must not open, hence a single answered dialog.
        DialogScript script({AttributeTreeViewModelTestsConfirm(QMessageBox::No)});
        EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, x));
        EXPECT_EQ(1, script.answered());
    }
    {
        // Confirmed first, then cancelled in the name dialog: the drop reports failure.
        DialogScript script({AttributeTreeViewModelTestsConfirm(QMessageBox::Yes),
                             [](QDialog *dialog) { dialog->reject(); }});
        EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, x));
        EXPECT_EQ(2, script.answered());
    }
    {
        // A name made only of dots leaves nothing to name the attribute with. The drop still
        // returns true, so the return value alone does not tell whether something was moved.
        DialogScript script({AttributeTreeViewModelTestsConfirm(QMessageBox::Yes),
                             AttributeTreeViewModelTestsPaste("..", true)});
        EXPECT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, x));
    }
    // Checked once for all the attempts above: no refresh was requested, the source kept its value
    // and nothing appeared below the target.
    EXPECT_EQ(0, refresh.count());
    EXPECT_EQ(1, ReadAttribute(root + ".a.c"));
    EXPECT_FALSE(Exists(root + ".x.c"));
}

} // namespace
} // namespace ModelsTests
