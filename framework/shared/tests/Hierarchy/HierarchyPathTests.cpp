/*
 * Builds small trees of path elements and checks the text each one reports while its ancestors are
 * moved, and then does the same for links that hold weak references to such elements. A path's
 * text comes from its parent chain, so moving one element shows in its descendants when they are
 * next read, and version numbers tell them that their text is out of date. Links compare their
 * entries by that current text, so a move can also change which entries count as equal.
 */
#include <Shared/Hierarchy/HierarchyStringPath.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>

#include <QVariant>

#include <gtest/gtest.h>

using Shared::Hierarchy::HierarchyStringPath;
using Shared::Hierarchy::HierarchyStringPathLink;

namespace {

// Fixes the separator to a dot. Nested calls pass temporaries as parents, so a child has to keep
// its parent alive: "r.a.b" could not be built if the middle element died with its temporary.
HierarchyStringPath::Ptr PathTestsMake(const HierarchyStringPath::Ptr &parent, const QString &id)
{
    return std::make_shared<HierarchyStringPath>(parent, QStringLiteral("."), id);
}

} // namespace

TEST(HierarchyPath, FullPathJoinsParentPathAndId)
{
    const auto root = PathTestsMake(nullptr, "r");
    const auto unnamedRoot = PathTestsMake(nullptr, "");
    // A parent whose own text is empty adds no separator, hence "a" and not ".a". An empty id
    // below a named parent still gets one, hence "r.".
    const struct
    {
        const char *name;
        HierarchyStringPath::Ptr path;
        QString fullPath;
    } cases[] = {
        {"root", root, "r"},
        {"child", PathTestsMake(root, "a"), "r.a"},
        {"grandchild", PathTestsMake(PathTestsMake(root, "a"), "b"), "r.a.b"},
        {"below root without id", PathTestsMake(unnamedRoot, "a"), "a"},
        {"empty id", PathTestsMake(root, ""), "r."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.path->getFullPath(), c.fullPath) << c.name;
    // A version covers the whole chain: a fresh element contributes 2, so a root reads 2 and a
    // fresh child below it 2 + 2 = 4.
    EXPECT_EQ(root->getPathVersion(), 2u);
    EXPECT_EQ(PathTestsMake(root, "a")->getPathVersion(), 4u);
}

TEST(HierarchyPath, MoveChangesTextAtOnceAndDescendantsFollowOnNextRead)
{
    const auto root = PathTestsMake(nullptr, "root");
    const auto a = PathTestsMake(root, "a");
    const auto b = PathTestsMake(root, "b");
    const auto x = PathTestsMake(a, "x");
    const auto c = PathTestsMake(x, "c");
    // The copy shares the parent x with c but is an object of its own, so it has to notice the
    // later move by itself.
    const auto copy = std::make_shared<HierarchyStringPath>(*c);
    EXPECT_EQ(c->getFullPath(), "root.a.x.c");
    const quint64 before = c->getPathVersion();

    // Only x is told of the move. c and the copy are not touched and find out when their text is
    // read.
    x->setPathParent(b);
    EXPECT_EQ(x->getFullPath(), "root.b.x");
    EXPECT_EQ(x->getParent(), b);
    EXPECT_EQ(c->getFullPath(), "root.b.x.c");
    EXPECT_EQ(copy->getFullPath(), "root.b.x.c");
    EXPECT_GT(c->getPathVersion(), before);

    // Without a parent x becomes a root, so the text of c starts at x.
    x->setPathParent(nullptr);
    EXPECT_EQ(c->getFullPath(), "x.c");
}

// Plain version counting would give x the same sum below b as below a here, and c would keep
// its old text.
TEST(HierarchyPath, DescendantFollowsMoveOntoChainWithLowerVersionSum)
{
    const auto a = PathTestsMake(nullptr, "a");
    const auto b = PathTestsMake(nullptr, "b");
    // Setting the parent raises the version even though it stays null. That leaves a at 3 and b at
    // 2, so plain sums for x would be 2 + 3 = 5 below a and, after its own move, 3 + 2 = 5 below
    // b.
    a->setPathParent(nullptr);
    ASSERT_EQ(a->getPathVersion(), b->getPathVersion() + 1);
    const auto x = PathTestsMake(a, "x");
    const auto c = PathTestsMake(x, "c");
    // This read makes c take up its text below a; without it there would be no old text to go
    // stale.
    EXPECT_EQ(c->getFullPath(), "a.x.c");
    const quint64 before = x->getPathVersion();

    x->setPathParent(b);
    EXPECT_GT(x->getPathVersion(), before);
    EXPECT_EQ(c->getFullPath(), "b.x.c");
}

// Valid elements here consist of ASCII letters, digits and underscores, and none may be empty. The
// last row holds a letter outside ASCII, written as its UTF-8 bytes.
TEST(HierarchyPath, ValidAndEmptyPathTexts)
{
    const struct
    {
        QString path;
        bool valid;
    } cases[] = {
        {"a.b_1.C2", true}, {"a", true},
        {"", false},        {".a", false},
        {"a.", false},      {"a..b", false},
        {"a-b", false},     {QString::fromUtf8("a.\xc3\xa4"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HierarchyStringPath::IsValidPath(c.path, "."), c.valid) << qPrintable(c.path);
        // Holds for the empty text as well: being invalid does not make it an empty path.
        EXPECT_FALSE(HierarchyStringPath::IsEmptyPath(c.path, "."));
    }
    // Splitting keeps empty elements, and an empty text yields one empty element rather than an
    // empty list.
    EXPECT_EQ(HierarchyStringPath::SplitPath("a..b", "."), QStringList({"a", "", "b"}));
    EXPECT_EQ(HierarchyStringPath::SplitPath("", "."), QStringList({""}));
    EXPECT_TRUE(PathTestsMake(PathTestsMake(nullptr, "a"), "b1")->isValid());
    EXPECT_FALSE(PathTestsMake(PathTestsMake(nullptr, "a"), "")->isValid());
}

// Counts of zero or less leave the path as it is, and counts of its length or more give a null
// string. For "a.b.c" a count of 2 leaves "c" when trimmed from the front and "a" from the back.
TEST(HierarchyPath, RemoveFrontAndBackTrimWholeElements)
{
    const auto path = PathTestsMake(PathTestsMake(PathTestsMake(nullptr, "a"), "b"), "c");
    const struct
    {
        int count;
        QString front;
        QString back;
    } cases[] = {
        {-1, "a.b.c", "a.b.c"}, {0, "a.b.c", "a.b.c"},     {1, "b.c", "a.b"},
        {2, "c", "a"},          {3, QString(), QString()}, {4, QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HierarchyStringPath::RemoveFront(*path, c.count), c.front) << c.count;
        EXPECT_EQ(HierarchyStringPath::RemoveBack(*path, c.count), c.back) << c.count;
        // QString treats null and empty as equal in comparisons, so nullness needs its own check.
        EXPECT_EQ(HierarchyStringPath::RemoveFront(*path, c.count).isNull(), c.front.isNull());
    }
}

TEST(HierarchyPath, ElementAccessAndSplitting)
{
    // One element whose id contains separators counts as three: access goes by the full text, not
    // by the number of objects in the chain.
    const auto path = PathTestsMake(nullptr, "a.b.c");
    EXPECT_EQ(path->size(), 3);
    EXPECT_EQ(path->at(1), "b");
    EXPECT_TRUE(path->at(3).isEmpty());
    EXPECT_TRUE(path->at(-1).isEmpty());

    QString last, parent;
    path->getPathElementsFromPath(last, parent);
    EXPECT_EQ(last, "c");
    EXPECT_EQ(parent, "a.b");
    // The same output strings are passed again, so a value left over from the previous call would
    // show up here.
    PathTestsMake(nullptr, "a")->getPathElementsFromPath(last, parent);
    EXPECT_EQ(last, "a");
    EXPECT_TRUE(parent.isNull());
    PathTestsMake(nullptr, "")->getPathElementsFromPath(last, parent);
    EXPECT_TRUE(last.isEmpty());
    EXPECT_TRUE(parent.isEmpty());

    // Splitting and joining use the separator of the object they are called on, so the dot in
    // "q.r" is ordinary text here.
    const auto slashed = std::make_shared<HierarchyStringPath>(nullptr, "/", "x");
    EXPECT_EQ(slashed->getPathElementsFromPath("p/q.r"), QStringList({"p", "q.r"}));
    EXPECT_EQ(slashed->getPathFromPathElements({"p", "q"}), "p/q");
    EXPECT_EQ(path->getRelativePathElements("a.b.x.y"), QStringList({"x", "y"}));
    // Only a common beginning is removed. The first element already differs, so the matching "b"
    // and "c" after it stay.
    EXPECT_EQ(path->getRelativePathElements("z.b.c"), QStringList({"z", "b", "c"}));
}

TEST(HierarchyStringPathLink, ExpiredEntryReadsNullButStaysUntilCleanup)
{
    // Nothing else owns the path, so it is destroyed at the end of this statement and the link is
    // left with an expired entry.
    HierarchyStringPathLink link{HierarchyStringPath::ConstWeakPtr(PathTestsMake(nullptr, "gone"))};
    EXPECT_TRUE(QString(link).isNull());
    EXPECT_FALSE(link.isEmpty());
    // An expired entry and a pointer that was never set both lock to null, yet they do not count
    // as equal, which is why the add below succeeds.
    EXPECT_FALSE(link.contains(HierarchyStringPath::ConstWeakPtr()));
    EXPECT_TRUE(link.add(HierarchyStringPath::ConstWeakPtr()));
    // Cleanup returns the number of entries it removed: the expired one and the unset one.
    EXPECT_EQ(link.cleanup(), 2);
    EXPECT_TRUE(link.isEmpty());
    EXPECT_TRUE(link.pop().expired());
}

TEST(HierarchyStringPathLink, EntriesAreEqualByFullPathAndPopInOrder)
{
    const auto root = PathTestsMake(nullptr, "root");
    const auto first = PathTestsMake(root, "a");
    const auto twin = PathTestsMake(root, "a");
    const auto second = PathTestsMake(root, "b");
    HierarchyStringPathLink link{HierarchyStringPath::ConstWeakPtr(first)};
    // twin is a different object, but its text "root.a" is already in the link, so it is refused.
    EXPECT_FALSE(link.add(twin));
    EXPECT_TRUE(link.add(second));
    EXPECT_EQ(QString(link), "root.a");

    // Popping from a copy leaves the entries of the link in place for the steps below.
    HierarchyStringPathLink copy = link;
    EXPECT_EQ(copy.pop().lock(), first);
    EXPECT_EQ(copy.pop().lock(), second);
    EXPECT_TRUE(copy.isEmpty());

    // A move shows in the link's text, and equality follows the new text.
    first->setPathParent(nullptr);
    EXPECT_EQ(QString(link), "a");
    // first now reads "a" and twin still "root.a", so the same add that was refused before
    // succeeds.
    EXPECT_TRUE(link.add(twin));
    // Now two entries read "a". One remove with a third object of that text takes out both, which
    // leaves only second.
    twin->setPathParent(nullptr);
    const auto lookalike = PathTestsMake(nullptr, "a");
    EXPECT_TRUE(link.remove(lookalike));
    EXPECT_EQ(QString(link), "root.b");
    EXPECT_FALSE(link.remove(lookalike));
    EXPECT_EQ(link.pop().lock(), second);
    EXPECT_TRUE(link.isEmpty());
}

TEST(HierarchyStringPathLink, TravelsInsideVariantAndConvertsToText)
{
    const auto path = PathTestsMake(PathTestsMake(nullptr, "root"), "leaf");
    const QVariant value =
        QVariant::fromValue(HierarchyStringPathLink(HierarchyStringPath::ConstWeakPtr(path)));
    EXPECT_STREQ(value.typeName(), "Shared::Hierarchy::HierarchyStringPathLink");
    EXPECT_EQ(value.toString(), "root.leaf");
    EXPECT_EQ(QString(value.value<HierarchyStringPathLink>()), "root.leaf");
    // An empty variant yields a default-constructed link, whose text is null.
    EXPECT_TRUE(QString(QVariant().value<HierarchyStringPathLink>()).isNull());
}
