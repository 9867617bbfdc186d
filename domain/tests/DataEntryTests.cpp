// The entry model: properties, their captions, and paths into nested entries.
#include "Entries/TestEntries.h"

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryProperty;

// An entry type whose constructor gives one property an icon and a caption translator.
class CaptionedEntry : public DataEntry
{
public:
    // The property starts with the stored text "stored", which the translator has to override. The
    // second customize names a property that was never defined, and it must neither add that
    // property nor call the translator.
    explicit CaptionedEntry(const std::function<QString()> &translator)
        : DataEntry(QStringLiteral("{captioned}"),
                    {{QStringLiteral("voltage"), 1.0, true, QIcon(), QStringLiteral("stored")}})
    {
        customize(QStringLiteral("voltage"), QIcon(), translator);
        customize(QStringLiteral("missing"), QIcon(), translator);
    }
};

} // namespace

TEST(DataEntry, DefaultEntryHasNoTypeAndRefusesEveryName)
{
    DataEntry entry;
    EXPECT_TRUE(entry.isDefault());
    EXPECT_FALSE(entry.isValid());
    EXPECT_TRUE(entry.getGuid().isEmpty());
    EXPECT_TRUE(entry.getProperties().isEmpty());
    EXPECT_FALSE(entry.get(QStringLiteral("any")).isValid());
    EXPECT_FALSE(entry.set(QStringLiteral("any"), 1));
    EXPECT_TRUE(entry.getProperty(QStringLiteral("any")).getName().isEmpty());

    // isDefault() asks whether the entry has a type, not whether its values were changed.
    const InnerEntryV1 typed;
    EXPECT_FALSE(typed.isDefault()) << "every value at its default, still a typed entry";
    EXPECT_TRUE(typed.isValid());
}

TEST(DataEntry, FirstDefinitionOfANameWinsAndSetNeverAddsOrChecksTypes)
{
    // The third definition repeats "a" with another value and another searchable flag. It is
    // dropped whole: "a" keeps 1 and stays unsearchable, and the names keep the order of their
    // first definition.
    DataEntry entry(QStringLiteral("{g}"),
                    {{QStringLiteral("a"), 1, false, QIcon(), QString()},
                     {QStringLiteral("b"), QStringLiteral("x"), true, QIcon(), QString()},
                     {QStringLiteral("a"), 2, true, QIcon(), QString()}});
    EXPECT_EQ(entry.getPropertyNames(), (QList<QString>{"a", "b"}));
    EXPECT_EQ(entry.getProperties().size(), 2);
    EXPECT_EQ(entry.get(QStringLiteral("a")), QVariant(1));
    EXPECT_FALSE(entry.getProperty(QStringLiteral("a")).isSearchable());
    EXPECT_EQ(entry.getProperty(QStringLiteral("a")).getType(), QMetaType::Int);

    // The property was defined with an int and takes a text without complaint, so code that reads
    // a value can't rely on the type it was defined with. An unknown name is refused, and the
    // entry keeps its two properties.
    EXPECT_TRUE(entry.set(QStringLiteral("a"), QStringLiteral("text")));
    EXPECT_EQ(entry.get(QStringLiteral("a")), QVariant(QStringLiteral("text")));
    EXPECT_FALSE(entry.set(QStringLiteral("c"), 3));
    EXPECT_EQ(entry.getPropertyNames().size(), 2);
    EXPECT_FALSE(entry.getProperties().contains(QStringLiteral("c")));

    // Copies share nothing that a later set could reach.
    const DataEntry copy = entry;
    // The original is changed after the copy was made, so the copy would show "y" if the two
    // shared their properties.
    entry.set(QStringLiteral("b"), QStringLiteral("y"));
    EXPECT_EQ(copy.get(QStringLiteral("b")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(InnerEntryV1().getProperty(QStringLiteral("samples")).getType(), QMetaType::User);
}

TEST(DataEntryProperty, CaptionComesFromTranslatorThenStoredTextThenName)
{
    EXPECT_EQ(DataEntryProperty(QStringLiteral("n"), 1, false, QIcon(), QString()).getDescription(),
              QStringLiteral("n"));
    EXPECT_EQ(DataEntryProperty(QStringLiteral("n"), 1, false, QIcon(), QStringLiteral("text"))
                  .getDescription(),
              QStringLiteral("text"));

    QString language = QStringLiteral("Voltage");
    int calls = 0;
    // The translator captures language and calls by reference. That lets the test change the
    // language after construction and count how often the constructor asked for a text.
    const CaptionedEntry entry([&] {
        ++calls;
        return language;
    });
    EXPECT_EQ(calls, 1) << "translated once at construction, not for the missing name";
    language = QStringLiteral("Spannung");
    // Construction saw "Voltage", yet the caption now reads "Spannung": the translator is asked
    // again when the caption is read, so a change of language needs no new entry.
    EXPECT_EQ(entry.getProperty(QStringLiteral("voltage")).getDescription(), language);
    EXPECT_EQ(entry.getPropertyNames(), (QList<QString>{"voltage"}));
}

TEST(DataEntryProperty, UpdateTakesEverythingButTheNameFromAPropertyOfTheSameName)
{
    // The target is const and is still changed by updateFromProperty below. Const on a
    // DataEntryProperty does not protect its value, flag or caption.
    const DataEntryProperty target(QStringLiteral("n"), 1, false, QIcon(), QStringLiteral("old"));
    const DataEntryProperty other(QStringLiteral("m"), 2, true, QIcon(), QStringLiteral("new"));
    // The names "n" and "m" differ, so the update is refused as a whole and value and caption stay
    // as they were.
    EXPECT_FALSE(target.updateFromProperty(other));
    EXPECT_EQ(target.getValue(), QVariant(1));
    EXPECT_EQ(target.getDescription(), QStringLiteral("old"));

    DataEntryProperty same = other;
    same.setName(QStringLiteral("n"));
    // The property now carries both the stored text "new" and a translator. The target ends up
    // with "translated", so the translator was taken over as well and keeps its precedence.
    same.setDescriptionTranslator([] { return QStringLiteral("translated"); });
    EXPECT_TRUE(target.updateFromProperty(same));
    EXPECT_EQ(target.getName(), QStringLiteral("n"));
    EXPECT_EQ(target.getValue(), QVariant(2));
    EXPECT_TRUE(target.isSearchable());
    EXPECT_EQ(target.getDescription(), QStringLiteral("translated"));
}

TEST(DataEntry, PathsWalkIntoNestedEntriesButNotIntoListsOrPlainValues)
{
    OuterEntryV1 outer = MakeOuter();
    // A pointer is walked by the pointer overload only.
    outer.set(QStringLiteral("closing"),
              QVariant::fromValue(std::make_shared<InnerEntryV1>(MakeInner("pointed", 3.0))));

    // byValue and byPointer are the results expected from the two overloads. ownerGuid and value
    // are compared only where a lookup succeeds, so the failing rows leave them empty.
    struct Row
    {
        const char *name;
        QStringList path;
        bool byValue;
        bool byPointer;
        QString ownerGuid;
        QVariant value;
    };
    // The two overloads differ in the last row alone: "closing" holds a shared pointer, which the
    // by-value overload treats as a plain value and does not enter. A list is entered by neither,
    // since a path has no way to name one of its elements.
    const Row rows[] = {
        {"empty path", {}, false, false, {}, {}},
        {"own property", {"count"}, true, true, OuterEntryV1::Guid(), 42},
        {"nested entry", {"inner", "label"}, true, true, InnerEntryV1::Guid(), "core"},
        {"nested missing name", {"inner", "nothing"}, false, false, {}, {}},
        {"missing first name", {"nothing", "label"}, false, false, {}, {}},
        {"list of entries", {"inners", "label"}, false, false, {}, {}},
        {"plain value", {"count", "label"}, false, false, {}, {}},
        {"entry pointer", {"closing", "label"}, false, true, InnerEntryV1::Guid(), "pointed"},
    };
    for (const Row &row : rows) {
        // The name serves as a marker. A failed lookup must leave the caller's property as it was,
        // which the else branch checks.
        DataEntryProperty property(QStringLiteral("untouched"), 0, false, QIcon(), QString());
        DataEntry owner;
        EXPECT_EQ(outer.findNestedPropertyEntry(row.path, owner, property), row.byValue)
            << row.name;
        if (row.byValue) {
            // The owner is the entry that holds the last name of the path. For {"inner", "label"}
            // that is the inner entry, while for {"count"} it is the outer entry itself.
            EXPECT_EQ(owner.getGuid(), row.ownerGuid) << row.name;
            EXPECT_EQ(property.getValue(), row.value) << row.name;
        } else {
            EXPECT_EQ(property.getName(), QStringLiteral("untouched")) << row.name;
        }

        DataEntryProperty pointed;
        std::shared_ptr<const DataEntry> pointedOwner;
        EXPECT_EQ(outer.findNestedPropertyEntry(row.path, pointedOwner, pointed), row.byPointer)
            << row.name;
        if (row.byPointer) {
            // This has to be an ASSERT, because the next line dereferences the pointer.
            ASSERT_TRUE(pointedOwner) << row.name;
            EXPECT_EQ(pointedOwner->getGuid(), row.ownerGuid) << row.name;
            EXPECT_EQ(pointed.getValue(), row.value) << row.name;
        }

        DataEntryProperty found;
        // findNestedProperty follows the by-value rules, so it does not reach through the entry
        // pointer either.
        EXPECT_EQ(outer.findNestedProperty(row.path, found), row.byValue) << row.name;
    }
}

} // namespace TrastorTests
