#include "CoreTestSupport.h"

#include <Bramlet/AppData/Data/Elements/ElementSerializeInformation.h>
#include <Bramlet/Core/CoreMetaTypes.h>
#include <Bramlet/Core/InternalSettings.h>
#include <Bramlet/Notification/Observer.h>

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
