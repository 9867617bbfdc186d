/*
 * Checks a wrapper that reads and writes one Qt property of an object through its QMetaProperty,
 * using a small QObject whose setter records the calling thread. The first test creates and uses
 * the wrapper in a plain std::thread and then waits for the GUI thread to finish the work. The
 * other two stay in one thread, where a write takes effect before the call returns.
 */
#include <Shared/MetaPropertyWrapper.h>
#include <Testing/Helpers.h>

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QPoint>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace MetaPropertyWrapperTesting {

// A property that remembers which thread wrote it last.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel)

public:
    int level() const { return m_level; }
    void setLevel(int level)
    {
        m_level = level;
        // Tells a write handed over to the GUI thread from one made directly in the worker.
        writer = QThread::currentThread();
    }

    QThread *writer = nullptr;

private:
    int m_level = 5;
};

QMetaProperty LevelProperty()
{
    // The name must match the Q_PROPERTY above: for an unknown name indexOfProperty gives -1 and
    // the result is an invalid property.
    const QMetaObject &meta = Target::staticMetaObject;
    return meta.property(meta.indexOfProperty("level"));
}

} // namespace MetaPropertyWrapperTesting

TEST(MetaPropertyWrapper, WritesFromAWorkerThreadLandInTheGuiThread)
{
    using MetaPropertyWrapperTesting::Target;
    Target target;
    Shared::MetaPropertyWrapper *wrapper = nullptr;
    QThread *wrapperThread = nullptr;
    // Starts out non-null, so that a null afterwards must have come from the worker.
    QObject *parentRightAfter = &target;
    bool written = false;

    std::thread worker([&] {
        wrapper = new Shared::MetaPropertyWrapper(
            &target, MetaPropertyWrapperTesting::LevelProperty(), &target);
        wrapperThread = wrapper->thread();
        parentRightAfter = wrapper->parent();
        written = wrapper->writeProperty(QStringLiteral("42"));
    });
    // The GUI thread blocks here and handles no events, so neither the constructor nor
    // writeProperty may wait for it. The true returned to the worker therefore means that the
    // write was accepted; the value itself arrives during the wait below.
    worker.join();

    EXPECT_EQ(wrapperThread, qApp->thread());
    EXPECT_EQ(parentRightAfter, nullptr) << "the parent is set by the GUI thread's event loop";
    EXPECT_TRUE(written);
    ASSERT_TRUE(Testing::WaitUntil([&] { return target.level() == 42; }));
    EXPECT_EQ(target.writer, qApp->thread());
    EXPECT_EQ(wrapper->parent(), &target);
    EXPECT_TRUE(target.children().contains(wrapper)) << "deleted with its object";
}

TEST(MetaPropertyWrapper, WritesAreCheckedAndConverted)
{
    using MetaPropertyWrapperTesting::Target;
    struct Case
    {
        const char *name;
        QVariant value;
        bool accepted;
        int level;
    };
    // Accepted depends on the type, not the content: text is taken for an int property even when
    // it is "abc", but the level then stays at its starting 5. A point has no conversion to int
    // and is refused.
    const Case cases[] = {
        {"number", 7, true, 7},
        {"number text", QStringLiteral("8"), true, 8},
        {"text that is no number", QStringLiteral("abc"), true, 5},
        {"point", QPoint(1, 2), false, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Target target;
        Shared::MetaPropertyWrapper wrapper(nullptr, MetaPropertyWrapperTesting::LevelProperty(),
                                            &target);
        EXPECT_EQ(wrapper.writeProperty(c.value), c.accepted);
        EXPECT_EQ(target.level(), c.level) << "written at once in the wrapper's thread";
    }
    Shared::MetaPropertyWrapper unbound;
    EXPECT_FALSE(unbound.writeProperty(1));
    QVariant value;
    EXPECT_FALSE(unbound.readProperty(QMetaType::UnknownType, value));
}

TEST(MetaPropertyWrapper, ReadsInTheAskedTypeAndReportsChanges)
{
    MetaPropertyWrapperTesting::Target target;
    Shared::MetaPropertyWrapper wrapper(nullptr, MetaPropertyWrapperTesting::LevelProperty(),
                                        &target);
    EXPECT_EQ(wrapper.name(), QStringLiteral("level"));
    QVariant value;
    // UnknownType asks for the property's own type, so the int 5 comes back unconverted. Asked for
    // as QString it becomes "5", and as QPoint the read fails.
    ASSERT_TRUE(wrapper.readProperty(QMetaType::UnknownType, value));
    EXPECT_EQ(value.userType(), int(QMetaType::Int));
    ASSERT_TRUE(wrapper.readProperty(QMetaType::QString, value));
    EXPECT_EQ(value, QVariant(QStringLiteral("5")));
    EXPECT_FALSE(wrapper.readProperty(QMetaType::QPoint, value));

    QSignalSpy changed(&wrapper, &Shared::MetaPropertyWrapper::propertyChanged);
    target.installEventFilter(&wrapper);
    // Qt itself sends a dynamic property change event for this new name, which the filter must
    // ignore. Setting the declared property "level" sends none, so that event is made by hand
    // below. It carries just the name, so the 5 in the signal has to be read from the target.
    target.setProperty("unrelated", 1);
    QDynamicPropertyChangeEvent change("level");
    QCoreApplication::sendEvent(&target, &change);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0), QVariant(5));
}

#include "MetaPropertyWrapperTests.moc"
