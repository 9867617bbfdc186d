/*
 * Checks how attributes answer reads, writes and conversions, and how references to them behave
 * with and without a living target. Most tests fill a details object with a value, an access mode
 * and perhaps read and write functions, build an attribute from it and compare what the public
 * calls return. Localized reads turn text into numbers, either on the attribute or through a
 * reference that carries the localization. References hold the attribute weakly, so resetting the
 * owning pointer switches them to fixed answers. One test instead watches destruction, through a
 * witness captured in a read function.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/Core/HierarchyHelpers.h>

#include <functional>

using Bramlet::AppConfig::Attributes::Attribute;
using Bramlet::AppConfig::Attributes::AttributeReference;
using Bramlet::AppConfig::Attributes::ConvertLocalizedValue;

namespace {

struct AttributeTestsAccessCase
{
    const char *name;
    int accessMode;
    bool readable;
    bool writable;
};

// Held only by an attribute's read function; notes at its end whether the attribute's lock was
// held then (the end of a custom data object may release notification handles, which wait for
// handlers that take the attribute's lock).
struct AttributeTestsLockWitness
{
    ~AttributeTestsLockWitness() { *lockedAtEnd = attribute->isLocked() ? 1 : 0; }
    // A plain pointer, because a shared one would close a cycle from attribute to read function to
    // witness and back, and neither would end. The attribute must therefore outlive the witness,
    // whose destructor calls into it.
    const Attribute *attribute = nullptr;
    // Shared so that the test can read the result after the witness is gone. -1 means the witness
    // has not ended yet, 0 that it ended with the lock free, 1 that it ended with the lock held.
    std::shared_ptr<int> lockedAtEnd = std::make_shared<int>(-1);
};

} // namespace

TEST(Attribute, DroppedDetailsEndAfterTheAttributesLock)
{
    const struct
    {
        const char *name;
        std::function<void(const Attribute::Ptr &)> drop;
    } cases[] = {
        {"details replaced", [](const Attribute::Ptr &a) { a->setDetails(Attribute::Details()); }},
        {"subtree dismantled", [](const Attribute::Ptr &a) { Bramlet::Core::DismantleSubtree(a); }},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("held"));
        auto witness = std::make_shared<AttributeTestsLockWitness>();
        witness->attribute = attribute.get();
        // Copied out now, since the witness pointer is given up below and the witness itself ends
        // inside the drop.
        const std::shared_ptr<int> lockedAtEnd = witness->lockedAtEnd;
        Attribute::Details details;
        details.accessMode = 1;
        details.readFunction = [witness](const QVariant &stored, QVariant &value) {
            value = stored;
            return true;
        };
        // The test gives up its own owners, here the pointer and below the local details with
        // their copy of the lambda. Otherwise the witness would survive the drop and the result
        // would still be -1.
        witness.reset();
        attribute->setDetails(details);
        details = Attribute::Details();

        entry.drop(attribute);
        // Expecting 0 rules out two failures at once: 1 for an end under the lock, and -1 for
        // details that were not released by the drop.
        EXPECT_EQ(*lockedAtEnd, 0);
    }
}

TEST(Attribute, AccessModeDecidesReadsAndWrites)
{
    // The mode works as two bits, 1 for reading and 2 for writing, so 3 allows both and 0 neither.
    const AttributeTestsAccessCase cases[] = {
        {"none", 0, false, false},
        {"read only", 1, true, false},
        {"write only", 2, false, true},
        {"read and write", 3, true, true},
    };
    for (const AttributeTestsAccessCase &entry : cases) {
        SCOPED_TRACE(entry.name);
        Attribute::Details details;
        details.value = 5;
        details.accessMode = entry.accessMode;
        const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("a"), details);

        QVariant value;
        EXPECT_EQ(attribute->readValue(value, 0), entry.readable);
        EXPECT_EQ(attribute->isValid(), entry.readable);
        EXPECT_EQ(attribute->writeValue(7), entry.writable);
        // Looks at the stored value through the details, because in mode 2 readValue refuses and
        // could not show that 7 arrived. In modes 0 and 1 the initial 5 must survive the refused
        // write.
        EXPECT_EQ(attribute->getDetails().value, QVariant(entry.writable ? 7 : 5));
        EXPECT_EQ(attribute->getAccessMode(), entry.accessMode);
    }
}

TEST(Attribute, ValuelessAttributeReadsAsInvalidAndConvertsToNothing)
{
    const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("empty"));
    // Starts with a valid value, so that the invalid one found after the read proves that the read
    // overwrote it.
    QVariant value = 3;
    EXPECT_FALSE(attribute->isValid());
    EXPECT_TRUE(attribute->readValue(value, 0));
    EXPECT_FALSE(value.isValid());
    // The same missing value reads successfully with type 0, which asks for no conversion, but
    // fails once an int is requested.
    EXPECT_FALSE(attribute->readValue(value, QMetaType::Int));
    EXPECT_EQ(attribute->getAccessMode(), 3);
}

TEST(Attribute, FunctionsReplaceTheStoredValueOnReadAndWrite)
{
    Attribute::Details details;
    details.accessMode = 3;
    details.value = 2;
    // The stored 2 reads as 20. Writing 4 stores 5, which then reads as 50, so both functions are
    // seen to take part.
    details.readFunction = [](const QVariant &stored, QVariant &value) {
        value = stored.toInt() * 10;
        return true;
    };
    details.writeFunction = [](QVariant &stored, const QVariant &value) {
        // Returning false before touching the stored value makes writeValue fail and leaves 5 in
        // place, so the last read still gives 50.
        if (value.toInt() < 0)
            return false;
        stored = value.toInt() + 1;
        return true;
    };
    const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("f"), details);
    EXPECT_EQ(attribute->getValue<int>(0), 20);
    EXPECT_TRUE(attribute->writeValue(4));
    EXPECT_EQ(attribute->getValue<int>(0), 50);
    EXPECT_FALSE(attribute->writeValue(-1));
    EXPECT_EQ(attribute->getValue<int>(0), 50);
}

TEST(Attribute, GetValueFallsBackToTheDefaultWhenUnreadable)
{
    Attribute::Details details;
    details.value = 3;
    details.accessMode = 2;
    const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("w"), details);
    // Starts as true so that the false below must come from getValue. The stored 3 must not show
    // through either: the caller gets the default 7.
    bool ok = true;
    EXPECT_EQ(attribute->getValue<int>(7, &ok), 7);
    EXPECT_FALSE(ok);

    // A text that holds a number converts to the requested int, so the default is not used and ok
    // turns from false to true.
    const auto text = AppConfigTests::MakeAttribute(QStringLiteral("t"), QVariant("12"));
    EXPECT_EQ(text->getValue<int>(7, &ok), 12);
    EXPECT_TRUE(ok);
}

TEST(Attribute, LocalizedReadTriesTheDefaultLocaleFirstThenTheRegisteredOnes)
{
    const auto german = std::make_shared<AppConfigTests::TestLocalization>(
        QLocale(QLocale::German, QLocale::Germany),
        QList<QLocale>{QLocale(QLocale::English, QLocale::UnitedStates)});
    struct Case
    {
        // The expected number counts only where converts is true; the other rows carry 0 as a
        // filler.
        const char *text;
        bool converts;
        double expected;
    };
    // German uses "." for grouping: every text holding it is left to English, whose own group
    // separator "," in turn rules out texts that hold it there.
    const Case cases[] = {
        {"1,5", true, 1.5},    {"1.5", true, 1.5}, {"2", true, 2.0},
        {"1.000,5", false, 0}, {"abc", false, 0},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.text);
        const auto attribute =
            AppConfigTests::MakeAttribute(QStringLiteral("n"), QVariant(QString(entry.text)));
        QVariant value;
        EXPECT_EQ(attribute->readLocalizedValue(value, german, QMetaType::Double), entry.converts);
        if (entry.converts) {
            EXPECT_DOUBLE_EQ(value.toDouble(), entry.expected);
        } else {
            // A failed conversion still hands out the stored text, so callers must go by the
            // returned flag and not by whether the value is valid.
            EXPECT_EQ(value, QVariant(QString(entry.text)));
        }
    }
}

TEST(Attribute, ConvertingAValueOfTheRequestedTypeKeepsIt)
{
    const auto localization = std::make_shared<AppConfigTests::TestLocalization>(
        QLocale(QLocale::German, QLocale::Germany), QList<QLocale>());
    QVariant text = QStringLiteral("1,5");
    EXPECT_TRUE(ConvertLocalizedValue(text, localization, QMetaType::QString));
    EXPECT_EQ(text, QVariant(QStringLiteral("1,5")));
    // Type 0 is no valid target for this function, unlike in readValue, where it means that the
    // value is taken as it is.
    EXPECT_FALSE(ConvertLocalizedValue(text, localization, 0));
    // Without a localization a text is converted as QVariant converts it.
    QVariant plain = QStringLiteral("1.5");
    EXPECT_TRUE(ConvertLocalizedValue(plain, nullptr, QMetaType::Double));
    EXPECT_DOUBLE_EQ(plain.toDouble(), 1.5);
}

TEST(AttributeReference, AnswersFixedValuesOnceTheAttributeIsGone)
{
    auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("gone"), QVariant(1));
    AttributeReference reference{Attribute::WeakPtr(attribute),
                                 AttributeReference::LocalizationWeakPtr()};
    EXPECT_FALSE(reference.isExpired());
    EXPECT_EQ(reference.getName(), QStringLiteral("gone"));
    EXPECT_EQ(reference.getAccessMode(), 3);
    EXPECT_TRUE(reference.writeValue(2));

    // This was the last owner, since the reference holds only a weak pointer, so the attribute
    // ends here.
    attribute.reset();
    // The 9 shows that a failed read leaves the caller's value untouched.
    QVariant value = 9;
    EXPECT_TRUE(reference.isExpired());
    EXPECT_TRUE(reference.isDeleteFlagSet());
    EXPECT_FALSE(reference.isValid());
    EXPECT_FALSE(reference.readValue(value, 0));
    EXPECT_EQ(value, QVariant(9));
    EXPECT_TRUE(reference.getPath().isEmpty());
    EXPECT_EQ(reference.getAccessMode(), 0);
    EXPECT_FALSE(reference.writeValue(3));
    // A vanished attribute counts as deleted already, so marking it succeeds, whereas writing to
    // it fails.
    EXPECT_TRUE(reference.markDeleted());
    EXPECT_TRUE(reference.getValidations().isEmpty());
}

TEST(AttributeReference, ReadOnlyReferenceNeverWritesButCarriesValidations)
{
    const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("ro"), QVariant(1));
    // The pointer to const selects the read-only form of the reference, although the attribute
    // itself could be written.
    AttributeReference reference{Attribute::ConstWeakPtr(attribute),
                                 AttributeReference::LocalizationWeakPtr()};
    EXPECT_FALSE(reference.writeValue(2));
    // Reports success even though the delete flag of the attribute stays clear, as the next check
    // shows; the result alone does not prove a deletion.
    EXPECT_TRUE(reference.markDeleted());
    EXPECT_FALSE(attribute->isDeleteFlagSet());
    EXPECT_EQ(attribute->getValue<int>(0), 1);

    const auto validation = AppConfigTests::RangeValidation::Make(QStringLiteral("ro_range"), 0, 9);
    // Read-only covers the value and the delete flag but not validations: this one reaches the
    // attribute itself.
    EXPECT_TRUE(reference.addValidation(validation));
    EXPECT_TRUE(attribute->hasValidation(QStringLiteral("ro_range")));
}

TEST(AttributeReference, ReadsThroughTheCoreLocalization)
{
    const auto attribute =
        AppConfigTests::MakeAttribute(QStringLiteral("loc"), QVariant(QStringLiteral("2,5")));
    const auto german = std::make_shared<AppConfigTests::TestLocalization>(
        QLocale(QLocale::German, QLocale::Germany), QList<QLocale>());
    AttributeReference localized(
        Attribute::WeakPtr(attribute),
        std::static_pointer_cast<Shared::Localization::LocalizationInterface>(german));
    AttributeReference plain{Attribute::WeakPtr(attribute),
                             AttributeReference::LocalizationWeakPtr()};
    QVariant value;
    ASSERT_TRUE(localized.readValue(value, QMetaType::Double));
    EXPECT_DOUBLE_EQ(value.toDouble(), 2.5);
    // Without a localization the comma is no decimal separator, so the text that just gave 2.5
    // does not convert to a double.
    EXPECT_FALSE(plain.readValue(value, QMetaType::Double));
}
