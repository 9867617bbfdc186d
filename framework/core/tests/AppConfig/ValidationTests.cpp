/*
 * Checks validations on three levels: attached to a single attribute, registered by name in the
 * repository-wide registry, and attached to many attributes through a path pattern. The name is
 * the identity on each level, so a second validation with a taken name is refused whatever its
 * range is. The registry also creates validations by type, and an internal setting decides whether
 * letter case matters there.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>
#include <Bramlet/AppConfig/utils/RepositoryAttributeValidationProvider.h>
#include <Bramlet/Core/HierarchyListPattern.h>

using Bramlet::AppConfig::Validation::AttributeValidationRepository;
using Bramlet::Notification::PostCreate;

class AttributeValidation : public AppConfigTests::RepositoryFixture
{
protected:
    static AttributeValidationRepository *registry()
    {
        return AttributeValidationRepository::getInstance();
    }
    // Asks the provider on each call and stores nothing, because the interface changes with each
    // reset of the repository.
    static Bramlet::AppConfig::Interfaces::RepositoryAttributeValidationInterface::Ptr validations()
    {
        return provider()->getAttributeValidationInterface();
    }
};

// Runs without the repository fixture: an attribute manages its own validations and needs no tree
// or provider for that.
TEST(ValidationContainer, AttachesEachNameOnce)
{
    const auto attribute = AppConfigTests::MakeAttribute(QStringLiteral("c"));
    const auto first = AppConfigTests::RangeValidation::Make(QStringLiteral("container_a"), 0, 1);
    // Same name as the first but another range, to show that the name alone decides about a
    // duplicate.
    const auto twin = AppConfigTests::RangeValidation::Make(QStringLiteral("container_a"), 5, 6);
    const auto second = AppConfigTests::RangeValidation::Make(QStringLiteral("container_b"), 0, 1);

    EXPECT_FALSE(attribute->removeValidation(QStringLiteral("container_a")));
    EXPECT_FALSE(attribute->addValidation(nullptr));
    EXPECT_TRUE(attribute->addValidation(first));
    EXPECT_FALSE(attribute->addValidation(twin));
    EXPECT_TRUE(attribute->addValidation(second));
    EXPECT_TRUE(attribute->hasValidation(QStringLiteral("container_b")));

    const auto attached = attribute->getValidations();
    const QStringList names = attribute->getValidationNames();
    ASSERT_EQ(attached.size(), 2);
    // Both lists run in the same order, so an index into one fits the other.
    for (int i = 0; i < attached.size(); ++i)
        EXPECT_EQ(attached.at(i)->getName(), names.at(i));
    EXPECT_TRUE(attached.contains(first));

    EXPECT_TRUE(attribute->removeValidation(QStringLiteral("container_a")));
    EXPECT_FALSE(attribute->hasValidation(QStringLiteral("container_a")));
    // What is attached after removals and a new attachment is what a write runs.
    using Attached =
        QList<std::shared_ptr<Bramlet::AppConfig::Validation::AttributeValidationInterface>>;
    EXPECT_EQ(attribute->getValidations(), Attached{second});
    EXPECT_TRUE(attribute->removeValidation(QStringLiteral("container_b")));
    EXPECT_TRUE(attribute->getValidations().isEmpty());
    // The twin was refused above only because its name was taken; once container_a is removed, it
    // can be attached.
    EXPECT_TRUE(attribute->addValidation(twin));
    EXPECT_EQ(attribute->getValidations(), Attached{twin});
}

TEST_F(AttributeValidation, RegistersANameOnceAndListsIt)
{
    // The registry is a single shared instance, so a unique name keeps this test clear of names
    // that others registered.
    const QString name = AppConfigTests::UniqueName(QStringLiteral("registry_once"));
    const auto first = AppConfigTests::RangeValidation::Make(name, 0, 1);
    const auto second = AppConfigTests::RangeValidation::Make(name, 0, 2);
    EXPECT_TRUE(registry()->registerValidation(first));
    EXPECT_FALSE(registry()->registerValidation(second));
    EXPECT_FALSE(registry()->registerValidation(nullptr));
    // The first registration wins; the refused one does not replace it.
    EXPECT_EQ(registry()->getValidation(name), first);

    const auto list =
        provider()->getInternalList(QStringLiteral("validations"), QStringLiteral("names"));
    ASSERT_TRUE(list);
    // Exactly one name: the refused duplicate and the null left no trace in the list.
    EXPECT_EQ(list->getListElements(), QStringList{name});

    const QStringList types = validations()->getValidationTypes();
    QStringList sorted = types;
    std::sort(sorted.begin(), sorted.end());
    // The types come back already sorted, and the name of a registered validation counts as a type
    // as well.
    EXPECT_EQ(types, sorted);
    EXPECT_TRUE(types.contains(name));
}

TEST_F(AttributeValidation, CreatesByTypeIgnoringCaseWhileTheSettingSaysSo)
{
    // Registers a factory under a lower-case type name; the name passed to it becomes the name of
    // the created validation.
    registry()->registerProduct(QStringLiteral("testrange"), [](const QString &name) {
        return AppConfigTests::RangeValidation::Make(name, 0, 1);
    });
    const auto created =
        registry()->createValidation(QStringLiteral("TestRange"), QStringLiteral("made"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getName(), QStringLiteral("made"));

    // With the setting off, TestRange no longer matches testrange, while the exact spelling still
    // works. The registry follows the change at once, without a reset.
    provider()->getInternalSettings()->setValue(QStringLiteral("repository"),
                                                QStringLiteral("names_ignore_case"), false);
    EXPECT_FALSE(registry()->createValidation(QStringLiteral("TestRange"), QStringLiteral("x")));
    EXPECT_TRUE(registry()->createValidation(QStringLiteral("testrange"), QStringLiteral("x")));
    EXPECT_FALSE(registry()->createValidation(QStringLiteral("unknown"), QStringLiteral("x")));
    // Internal settings survive the fixture's reset, so the test has to restore the value itself,
    // or later tests would run with case-sensitive names. The checks above use EXPECT, so a failed
    // one still gets here.
    provider()->getInternalSettings()->setValue(QStringLiteral("repository"),
                                                QStringLiteral("names_ignore_case"), true);
}

TEST_F(AttributeValidation, AttachesARegisteredValidationToEveryMatchingAttribute)
{
    for (const char *path : {"v.a", "v.b", "v.c"})
        ASSERT_TRUE(manipulation()->createAttribute(QString(path), 1, PostCreate, 3));
    const QString name = AppConfigTests::UniqueName(QStringLiteral("attach_range"));
    const auto validation = AppConfigTests::RangeValidation::Make(name, 0, 9);
    ASSERT_TRUE(registry()->registerValidation(validation));
    const auto attributeB = std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::Attribute>(
        provider()->getRootNode()->findChildByRelativePath(QStringLiteral("v.b")));
    // Attached by hand beforehand, so that the pattern meets one attribute that already has it.
    ASSERT_TRUE(attributeB->addValidation(validation));

    // The result counts new attachments and not matches: v.* matches three attributes, v.b already
    // has the validation, and 2 remain.
    EXPECT_EQ(validations()->addValidation(QStringLiteral("v.*"), name), 2u);
    EXPECT_EQ(validations()->addValidation(QStringLiteral("v.*"), QStringLiteral("not_registered")),
              0u);
    EXPECT_EQ(validations()->addValidation(QStringLiteral("missing.*"), name), 0u);
    // Removal counts the same way: v.a gives 1, then 0 once it is gone, and the pattern finds the
    // remaining two, v.b and v.c.
    EXPECT_EQ(validations()->removeValidation(QStringLiteral("v.a"), name), 1u);
    EXPECT_EQ(validations()->removeValidation(QStringLiteral("v.a"), name), 0u);
    EXPECT_EQ(validations()->removeValidation(QStringLiteral("v.*"), name), 2u);
}
