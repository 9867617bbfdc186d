/*
 * Checks the index at which a new entry belongs among a parent's existing push buttons. The first
 * test builds the buttons described by each table row, and the two shared functions read order and
 * identification back from properties set on them. The expected index is a position among the
 * entries sorted by order and then identification, not among the children as they were created.
 * The second test covers calls that lack a parent or one of the functions.
 */
#include <FindWidgetIndexToInsert.h>

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct FindWidgetIndexExistingButton
{
    int order;
    QString identification;
    bool nested; // a child of an inner widget instead of the parent itself
};

struct FindWidgetIndexCase
{
    const char *name;
    QList<FindWidgetIndexExistingButton> existing;
    int order;
    QString identification;
    Qt::FindChildOptions options;
    int expectedIndex;
};

// Reads a dynamic property, so a button without it would count as order 0, just as toInt() gives 0
// for an invalid QVariant.
const std::function<int(QPushButton *)> FindWidgetIndexOrder = [](QPushButton *button) {
    return button->property("order").toInt();
};
const std::function<QString(QPushButton *)> FindWidgetIndexIdentification =
    [](QPushButton *button) { return button->property("entry_id").toString(); };

} // namespace

TEST(FindWidgetIndexToInsert, GivesThePositionInTheSortedEntries)
{
    // In the unsorted row the orders 2, 0, 1 sort to 0, 1, 2; the new entry (1, "d") follows (1,
    // "c") and precedes order 2, which gives index 2. "B" gives 0 because its code is below that
    // of "a".
    const QList<FindWidgetIndexCase> cases = {
        {"no children", {}, 5, "x", Qt::FindDirectChildrenOnly, 0},
        {"equal orders, identification after all",
         {{1, "a", false}, {1, "b", false}, {1, "c", false}},
         1,
         "d",
         Qt::FindDirectChildrenOnly,
         3},
        {"unsorted children, order in the middle",
         {{2, "a", false}, {0, "b", false}, {1, "c", false}},
         1,
         "d",
         Qt::FindDirectChildrenOnly,
         2},
        {"equal order, smaller identification goes first",
         {{0, "a", false}, {1, "m", false}, {2, "z", false}},
         1,
         "l",
         Qt::FindDirectChildrenOnly,
         1},
        {"identification compared case-sensitively",
         {{1, "a", false}, {1, "b", false}},
         1,
         "B",
         Qt::FindDirectChildrenOnly,
         0},
        {"equal order and identification goes after",
         {{1, "a", false}, {1, "b", false}},
         1,
         "a",
         Qt::FindDirectChildrenOnly,
         1},
        {"smaller order than all",
         {{0, "a", false}, {3, "b", false}},
         -1,
         "z",
         Qt::FindDirectChildrenOnly,
         0},
        {"nested entries ignored for direct children",
         {{0, "a", true}, {1, "b", true}, {5, "c", false}},
         2,
         "x",
         Qt::FindDirectChildrenOnly,
         0},
        {"nested entries counted for all descendants",
         {{0, "a", true}, {1, "b", true}, {5, "c", false}},
         2,
         "x",
         Qt::FindChildrenRecursively,
         2},
    };

    for (const FindWidgetIndexCase &testCase : cases) {
        QWidget parent;
        // A plain QWidget, so it is no candidate itself although it is a direct child; it only
        // carries the nested buttons.
        auto *inner = new QWidget(&parent);
        new QToolButton(&parent); // another class never counts
        for (const FindWidgetIndexExistingButton &existing : testCase.existing) {
            auto *button = new QPushButton(existing.nested ? inner : &parent);
            button->setProperty("order", existing.order);
            button->setProperty("entry_id", existing.identification);
        }
        EXPECT_EQ(findWidgetIndexToInsert<QPushButton>(
                      &parent, FindWidgetIndexOrder, FindWidgetIndexIdentification, testCase.order,
                      testCase.identification, testCase.options),
                  testCase.expectedIndex)
            << testCase.name;
    }
}

TEST(FindWidgetIndexToInsert, MissingParentOrFunctionGivesMinusOne)
{
    QWidget parent;
    // With one button present a valid call would give 0 or 1, so -1 can only mean the refused
    // call.
    new QPushButton(&parent);
    const Qt::FindChildOptions direct = Qt::FindDirectChildrenOnly;

    EXPECT_EQ(findWidgetIndexToInsert<QPushButton>(nullptr, FindWidgetIndexOrder,
                                                   FindWidgetIndexIdentification, 0, "a", direct),
              -1);
    // The braces make an empty std::function, which would throw if it were called.
    EXPECT_EQ(findWidgetIndexToInsert<QPushButton>(&parent, {}, FindWidgetIndexIdentification, 0,
                                                   "a", direct),
              -1);
    EXPECT_EQ(
        findWidgetIndexToInsert<QPushButton>(&parent, FindWidgetIndexOrder, {}, 0, "a", direct),
        -1);
}
