/*
 * Exposes the Qt properties of an object as attributes and checks how properties are chosen, read,
 * written and lost with the object. Most tests create an "object_properties" backend from a
 * QVariant that holds either the bare object or a selection of property names, then use the
 * repository interfaces on paths such as slider.value. One test calls the mapper directly to look
 * at the wrappers that tie an attribute to its property. Object lifetime and thread matter
 * throughout: wrappers die with their object, and writes run in the object's thread.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/AppConfig/Backends/ObjectPropertiesBackend.h>
#include <Bramlet/AppConfig/Backends/ObjectPropertiesToAttributeMapper.h>

#include "Testing/LogCapture.h"

#include <QSlider>
#include <QThread>
#include <QWidget>

using Bramlet::AppConfig::Backends::ObjectPropertiesBackend;
using Bramlet::Notification::PostUpdate;

class ObjectPropertiesBackendTest : public AppConfigTests::BackendFixture
{
protected:
    // Sorts the ids, so expected lists are written alphabetically and do not depend on the order
    // of the meta object. The backend must exist, as the lookup result is used directly.
    static QStringList attributeNames(const QString &backend)
    {
        QStringList names;
        for (const auto &child : backends()->findBackend(backend)->getChildren(false))
            names << child->getId();
        names.sort();
        return names;
    }
    // Pairs the object with the wanted property names. An empty list selects all properties,
    // unlike passing the object alone, which gives the default set.
    static QVariant selection(QObject *object, const QStringList &names)
    {
        return QVariant::fromValue(ObjectPropertiesBackend::PropertySelection(object, names));
    }
};

TEST_F(ObjectPropertiesBackendTest, TheObjectAloneShowsTheDefaultProperties)
{
    QWidget widget;
    // The variant has to hold exactly a QObject pointer, hence the explicit template argument;
    // deduction would store a QWidget pointer instead.
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("toolbar"),
                              QVariant::fromValue<QObject *>(&widget)));
    EXPECT_EQ(attributeNames(QStringLiteral("toolbar")),
              (QStringList{"enabled", "font", "objectName", "statusTip", "styleSheet", "toolTip",
                           "visible", "windowIcon", "windowIconText", "windowTitle"}));
    EXPECT_FALSE(backends()->saveBackend(QStringLiteral("toolbar")));
}

TEST_F(ObjectPropertiesBackendTest, ANameListChoosesPropertiesIgnoringCase)
{
    QWidget widget;
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("chosen"),
                              selection(&widget, {QStringLiteral("ENABLED")})));
    // The attribute takes the property's own spelling, enabled, and not the ENABLED of the
    // request.
    EXPECT_EQ(attributeNames(QStringLiteral("chosen")), QStringList{QStringLiteral("enabled")});
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("all"),
                              selection(&widget, {})));
    // propertyCount() includes inherited properties, so the empty selection reaches down to
    // objectName, which QObject itself declares.
    EXPECT_EQ(attributeNames(QStringLiteral("all")).size(), widget.metaObject()->propertyCount());
    EXPECT_TRUE(attributeNames(QStringLiteral("all")).contains(QStringLiteral("objectName")));
}

TEST_F(ObjectPropertiesBackendTest, WritesRunInTheObjectsThreadAndReportTheResultingValue)
{
    QSlider slider;
    // The upper limit gives the write below a visible effect: QSlider clamps 500 to 99.
    slider.setRange(0, 99);
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("slider"),
                              selection(&slider, {QStringLiteral("value")})));
    // Declared before the handle and so destroyed after it; the examiner's lambda holds a
    // reference to this recorder.
    AppConfigTests::Recorder<AppConfigTests::UpdateRecord> recorder;
    const auto handle = notifications()->registerUpdateExaminer(
        QStringLiteral("slider.value"),
        [&recorder](const QString &path, const Bramlet::Notification::UpdatePoint &point,
                    const Bramlet::Notification::UpdateResult &result, const QVariant &oldValue,
                    const QVariant &newValue) {
            recorder.add({path, point, result, oldValue, newValue});
        },
        PostUpdate);

    // The writer is the slider's own thread: it serves the write while it waits.
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("slider.value"), 500, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    // Clamping does not make the write fail. The examiner is told 99, the value the property ended
    // up with, and not the requested 500.
    EXPECT_EQ(slider.value(), 99);
    ASSERT_TRUE(recorder.waitForSize(1));
    EXPECT_EQ(recorder.records().at(0).newValue, QVariant(99));

    // Another thread's write reaches the slider through its event loop.
    std::atomic<int> result{-1};
    // The text "7" is turned into the integer the property needs. The result is atomic because
    // this thread stores it and the test's thread reads it.
    QThread *writer = QThread::create([&result] {
        result = manipulation()->writeAttributeValue(QStringLiteral("slider.value"),
                                                     QStringLiteral("7"), PostUpdate);
    });
    writer->start();
    // A bare wait() would block the slider's thread while the writer needs that thread to carry
    // out the write, and neither could go on. Polling comes first, and wait() is called once the
    // thread has finished.
    EXPECT_TRUE(Testing::WaitUntil([writer] { return writer->isFinished(); }));
    writer->wait();
    delete writer;
    EXPECT_EQ(result.load(), Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(slider.value(), 7);
    QVariant read;
    EXPECT_TRUE(query()->readAttributeValue(QStringLiteral("slider.value"), read, QMetaType::Int));
    EXPECT_EQ(read, QVariant(7));
}

TEST_F(ObjectPropertiesBackendTest, AReadOnlyPropertyStaysReadOnly)
{
    QWidget widget;
    widget.resize(40, 30);
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("ro"),
                              selection(&widget, {QStringLiteral("width")})));
    const auto attribute = query()->getAttribute(QStringLiteral("ro.width"));
    ASSERT_TRUE(attribute);
    // QWidget's width has no setter, so the attribute gets mode 1 although the selection asked for
    // nothing special. The write then fails and the widget keeps its 40 pixels.
    EXPECT_EQ(attribute->getAccessMode(), 1);
    EXPECT_EQ(attribute->getValue<int>(0), 40);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("ro.width"), 10, PostUpdate),
              Bramlet::Notification::UpdateError);
    EXPECT_EQ(widget.width(), 40);
}

TEST_F(ObjectPropertiesBackendTest, EachAttributeHoldsAGuardedWrapperThatDiesWithTheObject)
{
    using Bramlet::AppConfig::Backends::ObjectPropertiesToAttributeMapper;
    auto *widget = new QWidget;
    Bramlet::AppConfig::Attributes::AttributesCreateData out;
    QList<Shared::MetaPropertyWrapperPtr> wrappers;
    // A null object maps nothing. The same output lists are used again below, so their sizes of 2
    // also show that this call added no element.
    EXPECT_EQ(ObjectPropertiesToAttributeMapper::MapProperties(nullptr, out, wrappers, {}), 0);
    ASSERT_EQ(ObjectPropertiesToAttributeMapper::MapProperties(
                  widget, out, wrappers, {QStringLiteral("enabled"), QStringLiteral("width")}),
              2);
    ASSERT_EQ(out.size(), 2);
    ASSERT_EQ(wrappers.size(), 2);
    for (int index = 0; index < out.size(); ++index) {
        SCOPED_TRACE(out.at(index).path.toStdString());
        EXPECT_TRUE(out.at(index).details.isCustom);
        // The access mode follows from the property: width can only be read (1), enabled can also
        // be written (3).
        EXPECT_EQ(out.at(index).details.accessMode,
                  out.at(index).path == QLatin1String("width") ? 1 : 3);
        const QVariant &value = out.at(index).details.value;
        EXPECT_STREQ(value.typeName(), "Shared::MetaPropertyWrapperPtr");
        // Looking the type up by name gives the same id as the stored value, so the name is
        // registered for this very type.
        EXPECT_EQ(QMetaType::type("Shared::MetaPropertyWrapperPtr"), value.userType());
        EXPECT_EQ(value.value<QObject *>(), wrappers.at(index).data());
        // The widget owns its wrapper as a QObject child, which is why deleting the widget below
        // also deletes the wrappers and clears the guarded pointers.
        EXPECT_EQ(wrappers.at(index)->parent(), widget);
    }
    delete widget;
    for (const auto &wrapper : wrappers)
        EXPECT_TRUE(wrapper.isNull());
}

TEST_F(ObjectPropertiesBackendTest, ADeletedObjectIsReadAsMissingWithoutAMessage)
{
    auto *widget = new QWidget;
    ASSERT_TRUE(createBackend(QStringLiteral("object_properties"), QStringLiteral("gone"),
                              QVariant::fromValue<QObject *>(widget)));
    delete widget;
    // Capturing starts after the deletion, so it covers just the read and the write that follow.
    Testing::LogCapture capture;
    QVariant value;
    // The attribute node outlives the object and can still be looked up; only reading its value
    // fails.
    EXPECT_FALSE(query()->getAttribute(QStringLiteral("gone.enabled"))->readValue(value, 0));
    EXPECT_EQ(
        manipulation()->writeAttributeValue(QStringLiteral("gone.enabled"), false, PostUpdate),
        Bramlet::Notification::UpdateError);
    EXPECT_FALSE(capture.contains(QStringLiteral("ObjectPropertiesToAttributeMapper")));
}

TEST_F(ObjectPropertiesBackendTest, DataWithoutAnObjectCreatesNoBackend)
{
    const struct
    {
        QVariant data;
        const char *warning;
    } rows[] = {
        {5, "no QObject instance found in backend data"},
        {QVariant::fromValue<QObject *>(nullptr), "found invalid QObject instance in backend data"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.warning);
        // A new capture for each row keeps the first row's warning from satisfying the second row.
        Testing::LogCapture capture;
        EXPECT_FALSE(
            createBackend(QStringLiteral("object_properties"), QStringLiteral("none"), row.data));
        EXPECT_TRUE(capture.contains(row.warning));
        // The refused creation must not leave a name behind in the backend registry.
        EXPECT_FALSE(backends()->hasBackend(QStringLiteral("none")));
    }
}
