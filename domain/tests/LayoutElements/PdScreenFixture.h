#pragma once

// The PD channel screens on a GUI context of their own, with the suite's unit conversions, for
// device "P1", channel 1. Elements are shown offscreen, as the layout shows them.
#include "Devices/DeviceTestSupport.h"

#include <Shared/Layout/LayoutElementWidget.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/NotificationWrapper.h>

#include "Testing/Screenshot.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QTest>
#include <QWidget>

#include <memory>

namespace PdScreenTests {

// The values notified for one attribute, in order.
class AttributeWatcher
{
public:
    explicit AttributeWatcher(const QString &path)
        : m_values(std::make_shared<Values>())
        , m_wrapper(std::make_unique<Utilities::NotificationWrapper>(path, true, false))
    {
        const auto values = m_values;
        m_wrapper->connectUpdateHandler<QVariant>([values](const QVariant &value) {
            QMutexLocker locker(&values->mutex);
            values->list.append(value);
        });
        m_wrapper->setActive(true);
    }
    QVariantList values() const
    {
        QMutexLocker locker(&m_values->mutex);
        return m_values->list;
    }
    // Writes the fence and then the value, and forgets what was seen up to the value's report:
    // reports of earlier writes (the creation of the attribute among them) cannot come later.
    void startFrom(const QString &path, const QVariant &fence, const QVariant &value)
    {
        EXPECT_TRUE(TrastorTests::WriteAttribute(path, fence));
        EXPECT_TRUE(Testing::WaitUntil([&] { return values().contains(fence); }));
        EXPECT_TRUE(TrastorTests::WriteAttribute(path, value));
        EXPECT_TRUE(Testing::WaitUntil([&] { return values().last() == value; }));
        QMutexLocker locker(&m_values->mutex);
        m_values->list.clear();
    }
    // The writes before the marker that the caller writes now; the marker ends the list.
    QVariantList writesBefore(const QString &path, const QVariant &marker) const
    {
        if (!TrastorTests::WriteAttribute(path, marker))
            return {QStringLiteral("marker not written")};
        Testing::WaitUntil([&] { return values().contains(marker); });
        QVariantList before = values();
        before.removeAll(marker);
        return before;
    }

private:
    struct Values
    {
        QMutex mutex;
        QVariantList list;
    };
    std::shared_ptr<Values> m_values;
    std::unique_ptr<Utilities::NotificationWrapper> m_wrapper;
};

// Clicks a check box on its indicator, where an operator clicks it: a wide box takes no click
// beside its text.
inline void ClickIndicator(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

class PdScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName("pd_screen")});
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
        QCoreApplication::instance()->setProperty("current_language", QLocale::c());
    }
    void TearDown() override
    {
        QCoreApplication::instance()->setProperty("current_language", QVariant());
    }

    QString modules(const QStringList &elements) const
    {
        return TrastorTests::ModulesPath(context, elements);
    }
    QString device(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "devices", "P1"} + elements);
    }
    QString channel(const QStringList &elements) const
    {
        return device(QStringList{"channels", "1"} + elements);
    }
    QString evaluation(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "evaluation", "devices", "P1", "channels", "1"} +
                       elements);
    }
    // Creates or overwrites the attributes.
    static void publish(const QList<QPair<QString, QVariant>> &attributes)
    {
        for (const auto &attribute : attributes) {
            const bool done =
                TrastorTests::AttributeExists(attribute.first)
                    ? TrastorTests::WriteAttribute(attribute.first, attribute.second)
                    : TrastorTests::CreateAttribute(attribute.first, attribute.second);
            ASSERT_TRUE(done) << attribute.first.toStdString();
        }
    }
    void setReplay(const bool &replay) const { publish({{device({"is_replay_device"}), replay}}); }
    // Channel 1 as a UHF channel.
    void setUhf() const
    {
        publish({{device({"channels", "1", "channel_information"}),
                  QStringLiteral("index=1|coupling_type=uhf|function_type=pd|hardware=HADC-1")}});
    }

    Shared::Layout::Orientation orientation(const QString &identifier,
                                            const QJsonObject &specification = {}) const
    {
        Shared::Layout::Orientation result = TrastorTests::OrientationWithOptions(
            {{"device_identification", "P1"}, {"channel_index", "1"}});
        result.applicationIdentification = QStringLiteral("pd_app");
        result.elementName = identifier;
        result.specificationElement.setOptions(specification);
        return result;
    }

    // The element made under the identifier and shown, its interface built.
    template<typename Element>
    std::unique_ptr<Element> shown(const QString &identifier, const QJsonObject &specification = {})
    {
        auto element = std::make_unique<Element>(context, orientation(identifier, specification));
        element->resize(element->sizeHint().expandedTo(QSize(480, 120)));
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }

    template<typename Widget> static Widget *child(const QWidget &parent, const QString &name)
    {
        Widget *found = parent.findChild<Widget *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // Saves the widget as test-output/TrastorTests/<name>.png.
    static void screenshot(QWidget &widget, const QString &name)
    {
        EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("TrastorTests"), name));
    }

    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
};

} // namespace PdScreenTests
