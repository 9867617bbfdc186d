/*
 * Checks the registry that maps element names to functions making widgets. NamedCreator stamps its
 * name on the widget it makes, and CreatedBy creates a product and reads that name back, which
 * shows whose creator is stored without comparing functions. Signal spies check that registering
 * and unregistering announce real changes only, and the last test checks how the factory passes
 * through QVariant and qt_metacast.
 */
#include <Shared/Layout/LayoutElementsFactory.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace LayoutElementsTests {
namespace {

using Shared::Layout::CreateLayoutElementFunction;
using Shared::Layout::LayoutElementsFactory;
using Shared::Layout::Orientation;
using Shared::Layout::QWidgetPtr;

// A creator that makes a widget named after it, so tests can tell creators apart.
CreateLayoutElementFunction NamedCreator(const QString &name)
{
    // The name is captured by value because the returned function outlives the argument it was
    // made from.
    return [name](const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &,
                  const Orientation &orientation) {
        auto *widget = new QWidget(orientation.container);
        widget->setObjectName(name);
        return QWidgetPtr(widget);
    };
}

Orientation InContainer(QWidget *container)
{
    return Orientation("App", container, "position", "element", {}, {}, "Entry#Tag");
}

QString CreatedBy(const LayoutElementsFactory &factory, const QString &name)
{
    QWidget container;
    const QWidgetPtr widget = factory.createProduct(name, nullptr, InContainer(&container));
    return widget ? widget->objectName() : QStringLiteral("<none>");
}

TEST(LayoutElementsFactory, FirstRegistrationOfANameWinsAndIsAnnouncedOnce)
{
    LayoutElementsFactory factory;
    QSignalSpy registered(&factory, &LayoutElementsFactory::newLayoutElementRegistered);

    EXPECT_TRUE(factory.registerLayoutElement("Gauge", NamedCreator("first")));
    EXPECT_FALSE(factory.registerLayoutElement("Gauge", NamedCreator("second")));
    // registerProduct works on the same names as registerLayoutElement, so it is refused here as
    // well.
    EXPECT_FALSE(factory.registerProduct("Gauge", NamedCreator("third")));
    // This path stores the creator without a signal, which is why the count below is 1 although
    // two names were registered.
    EXPECT_TRUE(factory.registerProduct("Quiet", NamedCreator("quiet")));

    ASSERT_EQ(registered.count(), 1);
    EXPECT_EQ(registered.at(0).at(0).toString(), "Gauge");
    EXPECT_EQ(CreatedBy(factory, "Gauge"), "first");
    EXPECT_EQ(CreatedBy(factory, "Quiet"), "quiet");
    EXPECT_EQ(CreatedBy(factory, "Unknown"), "<none>");
}

TEST(LayoutElementsFactory, UnregisteringAnnouncesOnlyRemovedNames)
{
    LayoutElementsFactory factory;
    QSignalSpy unregistered(&factory, &LayoutElementsFactory::existingLayoutElementUnRegistered);
    // Refused on an empty registry, later for a name that was not registered, and again for one
    // already removed. Of the four calls in this test one succeeds, so one signal is expected.
    EXPECT_FALSE(factory.unregisterLayoutElement("Gauge"));

    factory.registerLayoutElement("Gauge", NamedCreator("gauge"));
    factory.registerLayoutElement("Other", NamedCreator("other"));
    EXPECT_FALSE(factory.unregisterLayoutElement("Missing"));
    EXPECT_TRUE(factory.unregisterLayoutElement("Gauge"));
    EXPECT_FALSE(factory.unregisterLayoutElement("Gauge"));

    ASSERT_EQ(unregistered.count(), 1);
    EXPECT_EQ(unregistered.at(0).at(0).toString(), "Gauge");
    EXPECT_FALSE(factory.isProductRegistered("Gauge"));
    EXPECT_EQ(factory.getRegisteredProductIdentifier(), QList<QString>{"Other"});
    EXPECT_EQ(CreatedBy(factory, "Gauge"), "<none>");
}

TEST(LayoutElementsFactory, CopiesAndAssignmentsKeepTheirOwnRegistry)
{
    LayoutElementsFactory original;
    for (const QString name : {"A", "B", "C"})
        original.registerLayoutElement(name, NamedCreator(name.toLower()));

    LayoutElementsFactory copy(original);
    LayoutElementsFactory assigned;
    assigned.registerLayoutElement("Z", NamedCreator("z"));
    // Assignment replaces the registry and does not merge it: "Z" is gone afterwards.
    assigned = original;

    // Three different changes after copying. Starting from A, B, C, the copy ends with B, C, D,
    // the assigned factory with A, C, and the original stays as it was.
    copy.registerLayoutElement("D", NamedCreator("d"));
    copy.unregisterLayoutElement("A");
    assigned.unregisterLayoutElement("B");

    // Sorting keeps the comparison independent of the order in which the registry lists its names.
    auto sorted = [](QList<QString> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sorted(original.getRegisteredProductIdentifier()), (QList<QString>{"A", "B", "C"}));
    EXPECT_EQ(sorted(copy.getRegisteredProductIdentifier()), (QList<QString>{"B", "C", "D"}));
    EXPECT_EQ(sorted(assigned.getRegisteredProductIdentifier()), (QList<QString>{"A", "C"}));
    EXPECT_EQ(CreatedBy(copy, "C"), "c");
    EXPECT_EQ(CreatedBy(assigned, "A"), "a");
}

TEST(LayoutElementsFactory, TravelsInVariantsUnderItsTypeNameAndCastsToItsRegistry)
{
    const auto factory = std::make_shared<LayoutElementsFactory>();
    factory->registerLayoutElement("Gauge", NamedCreator("gauge"));

    // The lookup goes by text, so it succeeds only if the pointer type was registered under
    // exactly this name.
    const int type = QMetaType::type("Shared::Layout::LayoutElementsFactoryPtr");
    ASSERT_NE(type, QMetaType::UnknownType);
    const QVariant value = QVariant::fromValue(factory);
    EXPECT_EQ(value.userType(), type);
    EXPECT_EQ(value.value<Shared::Layout::LayoutElementsFactoryPtr>(), factory);

    using Registry = Shared::Factory<QWidgetPtr, QString, QWidgetPtr, CreateLayoutElementFunction>;
    // qt_metacast compares names literally, so the template arguments are written without spaces.
    // It returns a void pointer, which has to be the address of the registry base: that address
    // may differ from the factory's own, hence the static_cast in the comparison.
    void *registry = factory->qt_metacast(
        "Shared::Factory<QWidgetPtr,QString,QWidgetPtr,CreateLayoutElementFunction>");
    ASSERT_EQ(registry, static_cast<Registry *>(factory.get()));
    EXPECT_TRUE(static_cast<Registry *>(registry)->isProductRegistered("Gauge"));
    EXPECT_EQ(factory->qt_metacast("Shared::Layout::LayoutElementsFactory"), factory.get());
}

} // namespace
} // namespace LayoutElementsTests
