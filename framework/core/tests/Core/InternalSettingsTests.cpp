#include "CoreTestSupport.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppData/Data/Elements/ElementSerializeInformation.h>
#include <Bramlet/Core/CoreMetaTypes.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/InternalSettings.h>
#include <Bramlet/Notification/Observer.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

TEST(InternalSettings, FrameworkMetaTypesAreKnownByTheirNames)
{
    const QList<QPair<int, QString>> types = Bramlet::Core::GetFrameworkMetaTypes();
    ASSERT_EQ(types.size(), 18);
    for (const auto &type : types) {
        EXPECT_NE(type.first, QMetaType::UnknownType) << qPrintable(type.second);
        EXPECT_EQ(QMetaType::type(type.second.toLatin1()), type.first) << qPrintable(type.second);
    }
    EXPECT_EQ(types.first().second, QStringLiteral("Bramlet::Notification::UpdateResult"));
    EXPECT_EQ(types.last().second, QStringLiteral("Bramlet::AppData::LoadDataHint"));

    // The observers' pairs and the element list convert to Qt's iterables.
    const QVariant pair = QVariant::fromValue(
        Bramlet::Notification::CreateObserver::ResultType(Bramlet::Notification::PostCreate, true));
    EXPECT_TRUE(pair.canConvert<QtMetaTypePrivate::QPairVariantInterfaceImpl>());
    const QVariant list =
        QVariant::fromValue(Bramlet::AppData::Data::Elements::ElementsSerializeInformation());
    EXPECT_TRUE(list.canConvert<QtMetaTypePrivate::QSequentialIterableImpl>());
}

TEST(InternalSettings, StartPublishesMetaTypesAndRegisteredTypes)
{
    const CoreTests::StartedCore core;
    ASSERT_EQ(core.result(), 0);

    const auto metatypes =
        CoreTests::InternalList(QStringLiteral("repository"), QStringLiteral("metatypes"));
    ASSERT_TRUE(metatypes);
    const QList<QPair<int, QString>> types = Bramlet::Core::GetFrameworkMetaTypes();
    QStringList ids;
    for (const auto &type : types) {
        ids << QString::number(type.first);
        EXPECT_EQ(metatypes->getListElementValue(ids.last()).toString(), type.second);
    }
    EXPECT_EQ(metatypes->getListElements(), ids);

    const auto backends =
        CoreTests::InternalList(QStringLiteral("backends"), QStringLiteral("types"));
    ASSERT_TRUE(backends);
    const QStringList backendTypes = Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
                                         ->getRegisteredProductIdentifier();
    ASSERT_FALSE(backendTypes.isEmpty());
    for (const QString &type : backendTypes)
        EXPECT_EQ(backends->getListElementValue(type).toString(),
                  QStringLiteral("Backend: ") + type);

    // Publishing again lists nothing twice.
    const int listed = backends->getListElements().size();
    EXPECT_TRUE(Bramlet::Core::PublishRegisteredTypes());
    EXPECT_EQ(backends->getListElements().size(), listed);
}

TEST(InternalSettings, ListRemovesElementsByName)
{
    const CoreTests::StartedCore core;
    ASSERT_EQ(core.result(), 0);
    const auto list =
        CoreTests::InternalList(QStringLiteral("custom_data_elements"), QStringLiteral("types"));
    ASSERT_TRUE(list);
    const auto settles = [&list](const QStringList &names) {
        return Testing::WaitUntil([&] {
            return list->getListElements() == names &&
                   list->getValue<QString>(QString()) == names.join(QLatin1Char(';'));
        });
    };
    // Each change of the list's value is a task of its own that nobody waits for, so two
    // changes in a row can land in either order: each one settles before the next.
    ASSERT_TRUE(list->addElementToList(QStringLiteral("a"), QStringLiteral("first"), false));
    ASSERT_TRUE(settles({"a"}));
    ASSERT_TRUE(list->addElementToList(QStringLiteral("b"), QStringLiteral("second"), false));
    ASSERT_TRUE(settles({"a", "b"}));
    EXPECT_TRUE(list->hasListElement(QStringLiteral("a")));
    EXPECT_FALSE(list->hasListElement(QStringLiteral("A")));

    {
        const Testing::LogCapture capture;
        EXPECT_FALSE(list->removeElementFromList(QString()));
        EXPECT_TRUE(capture.contains(QStringLiteral(
            "HierarchyListPattern::removeElementFromList() removing elements without name is "
            "not supported")));
    }
    EXPECT_FALSE(list->removeElementFromList(QStringLiteral("missing")));

    EXPECT_TRUE(list->removeElementFromList(QStringLiteral("a")));
    EXPECT_TRUE(settles({"b"}));
    EXPECT_FALSE(list->hasListElement(QStringLiteral("a")));
    EXPECT_EQ(list->getListElementValue(QStringLiteral("a")), QVariant(QString()));
    EXPECT_EQ(list->getListElementValue(QStringLiteral("b")), QVariant(QStringLiteral("second")));

    // A removed name is free again.
    EXPECT_TRUE(list->addElementToList(QStringLiteral("a"), QStringLiteral("again"), true));
    EXPECT_TRUE(settles({"b", "a"}));
}

// The internal settings' path creator: the missing nodes of a path become attributes, only the
// last one with the value; what exists already is reused as it is.
TEST(InternalSettings, CreateAttributePathMakesOnlyTheMissingAttributes)
{
    using Bramlet::AppConfig::Attributes::Attribute;
    using Bramlet::Core::CreateAttributePath;
    const Shared::Hierarchy::HierarchyNode::Ptr root(
        new Shared::Hierarchy::HierarchyNodeInstance(QStringLiteral("root")),
        [](Shared::Hierarchy::HierarchyNode *node) {
            Shared::Hierarchy::HierarchyNode::Release(node);
        });
    const auto valueOf = [&root](const QString &path) {
        QVariant value;
        const auto attribute =
            std::dynamic_pointer_cast<Attribute>(root->findChildByRelativePath(path));
        return attribute && attribute->readValue(value, 0) ? value : QVariant();
    };

    const struct
    {
        const char *name;
        Attribute::Ptr made;
        const char *path;
        QVariant value;
    } rows[] = {
        {"text", CreateAttributePath(root, "a.b.text", QStringLiteral("x")), "a.b.text", "x"},
        {"number", CreateAttributePath(root, "a.number", 7u), "a.number", 7u},
        {"flag", CreateAttributePath(root, "a.b.flag", true), "a.b.flag", true},
        {"existing keeps its value", CreateAttributePath(root, "a.b.text", QStringLiteral("y")),
         "a.b.text", "x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.made);
        EXPECT_EQ(row.made, root->findChildByRelativePath(row.path));
        EXPECT_EQ(valueOf(row.path), row.value);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Attribute>(root->findChildByRelativePath("a.b")));
    EXPECT_FALSE(valueOf("a.b").isValid()) << "a node on the way holds no value";

    EXPECT_FALSE(CreateAttributePath(root, QString(), QStringLiteral("x")));
    const Shared::Hierarchy::HierarchyNode::Ptr plain(
        new Shared::Hierarchy::HierarchyNodeInstance(QStringLiteral("plain")),
        [](Shared::Hierarchy::HierarchyNode *node) {
            Shared::Hierarchy::HierarchyNode::Release(node);
        });
    ASSERT_TRUE(root->addChild(plain, nullptr));
    EXPECT_FALSE(CreateAttributePath(root, "plain", QStringLiteral("x"))) << "not an attribute";
    EXPECT_TRUE(CreateAttributePath(root, "plain.below", QStringLiteral("x")));
}
