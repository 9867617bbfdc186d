#include "ToolsTestSupport.h"

#include "Testing/FormTree.h"
#include "Testing/Screenshot.h"

#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>
#include <Shared/Logging/Log.h>

#include <QBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <thread>

namespace ToolsTests {
namespace {

using RegisterElements = int (*)(const Shared::Layout::LayoutElementsFactoryPtr &);

const ToolModule &Bexmoor()
{
    return Module(QStringLiteral("Bexmoor"));
}

Shared::Layout::Orientation ElementOrientation(const QString &application)
{
    return Shared::Layout::Orientation(
        application, nullptr, QString(), QString(), Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(), QJsonObject()),
        QString());
}

// The host's factory with the module's elements.
Shared::Layout::LayoutElementsFactoryPtr HostFactory()
{
    static const Shared::Layout::LayoutElementsFactoryPtr host = [] {
        auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
        if (const auto registerElements =
                Bexmoor().resolve<RegisterElements>("registerLayoutElements"))
            registerElements(factory);
        return factory;
    }();
    return host;
}

std::unique_ptr<QWidget> CreateElement(const QString &name, const ContextPtr &context,
                                       const QString &application = QStringLiteral("app"))
{
    return std::unique_ptr<QWidget>(
        HostFactory()->createProduct(name, context, ElementOrientation(application)).data());
}

TEST(Bexmoor, OffersItsSixElementsToAHostOnce)
{
    ASSERT_TRUE(Bexmoor().isLoaded());
    const auto registerElements = Bexmoor().resolve<RegisterElements>("registerLayoutElements");
    const auto unregisterElements = Bexmoor().resolve<RegisterElements>("unregisterLayoutElements");
    ASSERT_TRUE(registerElements && unregisterElements);
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    EXPECT_EQ(registerElements(host), 6);
    EXPECT_EQ(registerElements(host), 0);
    EXPECT_EQ(registerElements(nullptr), 0);

    const auto context = NewContext();
    const struct
    {
        const char *name;
        const char *objectName;
    } elements[] = {{"about", "BasicLayoutElementAbout"}, {"About", "BasicLayoutElementAbout"},
                    {"logo", "BasicLayoutElementLogo"},   {"Logo", "BasicLayoutElementLogo"},
                    {"Log", "BasicLayoutElementLog"},     {"Logging", "BasicLayoutElementLog"}};
    for (const auto &element : elements) {
        const std::unique_ptr<QWidget> widget(
            host->createProduct(element.name, context, ElementOrientation("app")).data());
        ASSERT_TRUE(widget) << element.name;
        EXPECT_EQ(widget->objectName(), element.objectName);
    }
    EXPECT_EQ(unregisterElements(host), 6);
    EXPECT_EQ(unregisterElements(host), 0);
}

// Each element is the form of its name: its layout with its margins, the widgets in it.
TEST(Bexmoor, ElementsHoldTheirWidgetTrees)
{
    struct ElementForm
    {
        const char *element;
        const char *objectName;
        QSize size;
        int margin;
        std::vector<Testing::FormObject> objects;
    };
    const std::vector<ElementForm> forms{
        {"about",
         "BasicLayoutElementAbout",
         {461, 16},
         0,
         {{"horizontalLayout", "QHBoxLayout", "BasicLayoutElementAbout"},
          {"horizontalLayoutProduct", "QHBoxLayout", "horizontalLayout"},
          {"lblProduct", "QLabel", "horizontalLayoutProduct"},
          {"lblProductValue", "QLabel", "horizontalLayoutProduct"},
          {"horizontalLayoutVersion", "QHBoxLayout", "horizontalLayout"},
          {"lblVersion", "QLabel", "horizontalLayoutVersion"},
          {"lblVersionValue", "QLabel", "horizontalLayoutVersion"},
          {"horizontalLayoutCopyRight", "QHBoxLayout", "horizontalLayout"},
          {"lblCopyRight", "QLabel", "horizontalLayoutCopyRight"},
          {"lblCopyRightValue", "QLabel", "horizontalLayoutCopyRight"}}},
        {"logo",
         "BasicLayoutElementLogo",
         {169, 108},
         9,
         {{"verticalLayout", "QVBoxLayout", "BasicLayoutElementLogo"},
          {"logo", "QLabel", "verticalLayout"}}},
        {"Log",
         "BasicLayoutElementLog",
         {169, 108},
         1,
         {{"verticalLayout", "QVBoxLayout", "BasicLayoutElementLog"},
          {"textBrowser", "QTextBrowser", "verticalLayout"}}},
    };
    ASSERT_TRUE(Testing::AppConfig());
    for (const ElementForm &form : forms) {
        SCOPED_TRACE(form.element);
        const auto element = CreateElement(form.element, NewContext());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->objectName(), form.objectName);
        EXPECT_EQ(element->size(), form.size);
        ASSERT_TRUE(element->layout());
        EXPECT_EQ(element->layout()->contentsMargins(),
                  QMargins(form.margin, form.margin, form.margin, form.margin));
        EXPECT_EQ(Testing::FormObjectsNotHeld(*element, form.objects), QStringList());
        Testing::SaveScreenshot(*element, QStringLiteral("ToolsTests"),
                                QStringLiteral("Bexmoor-") + form.objectName);
    }
}

// The about element's captions are small and plain, its values bold, wrapped and stretched.
TEST(Bexmoor, AboutCaptionsAreSmallAndPlainValuesBoldAndStretched)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto about = CreateElement("about", NewContext());
    ASSERT_TRUE(about);
    for (const char *name : {"Product", "Version", "CopyRight"}) {
        SCOPED_TRACE(name);
        const QString row = QString::fromLatin1(name);
        const auto *caption = about->findChild<QLabel *>("lbl" + row);
        const auto *value = about->findChild<QLabel *>("lbl" + row + "Value");
        const auto *layout = about->findChild<QHBoxLayout *>("horizontalLayout" + row);
        ASSERT_TRUE(caption && value && layout);
        EXPECT_EQ(caption->font().pointSize(), 8);
        EXPECT_EQ(caption->font().weight(), QFont::Normal);
        EXPECT_FALSE(caption->wordWrap());
        EXPECT_EQ(value->font().weight(), QFont::Bold);
        EXPECT_TRUE(value->wordWrap());
        EXPECT_EQ(layout->stretch(layout->indexOf(const_cast<QLabel *>(value))), 1);
    }
}

TEST(Bexmoor, AboutShowsTheVersionAttributesAndFollowsTheirChanges)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto context = NewContext();
    const auto path = [&](const QString &key) {
        return ContextPath(context, Shared::GuiContexts::Versions, {"version", key});
    };
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path("ProductName"), "Suite"));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path("FileVersion"), "1.2.3"));
    const auto about = CreateElement("about", context);
    ASSERT_TRUE(about);
    const auto text = [&](const char *label) {
        const auto *found = about->findChild<QLabel *>(label);
        return found ? found->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("lblProductValue"), "Suite");
    EXPECT_EQ(text("lblVersionValue"), "1.2.3");
    EXPECT_EQ(text("lblCopyRightValue"), "");

    // A created and an updated attribute both refresh the labels.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path("LegalCopyright"), "(c) us"));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path("ProductName"), "Renamed"));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return text("lblProductValue") == "Renamed" && text("lblCopyRightValue") == "(c) us";
    }));
}

TEST(Bexmoor, LogoIsScaledFromTheStoredPixmapAndClearedByAnEmptyOne)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto context = NewContext();
    const QString path = ContextPath(context, Shared::GuiContexts::Modules,
                                     {"layouts", "LogoApp", "layout", "logo_instance"});
    QPixmap wide(400, 100);
    wide.fill(Qt::red);
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path, wide));
    const auto logo = CreateElement("logo", context, "LogoApp");
    ASSERT_TRUE(logo);
    auto *label = logo->findChild<QLabel *>("logo");
    ASSERT_TRUE(label);
    logo->resize(200, 300);
    logo->show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !label->pixmap(Qt::ReturnByValue).isNull(); }));
    // The width fits the label and the height keeps the aspect ratio.
    const QSize shown = label->pixmap(Qt::ReturnByValue).size();
    EXPECT_EQ(shown.width(), label->width());
    EXPECT_EQ(shown.height(), label->width() / 4);

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path, QPixmap()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return label->pixmap(Qt::ReturnByValue).isNull(); }));
    logo->resize(300, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());
}

TEST(Bexmoor, LogShowsWrittenTextAndMessagesOfOtherThreads)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto context = NewContext();
    const auto log = CreateElement("Log", context);
    ASSERT_TRUE(log);
    auto *browser = log->findChild<QTextBrowser *>("textBrowser");
    ASSERT_TRUE(browser);
    const auto shows = [&](const QString &pattern, int timeoutMs) {
        const QRegularExpression expression(pattern);
        return Testing::WaitUntil(
            [&] {
                for (const QString &line : Paragraphs(browser))
                    if (expression.match(line).hasMatch())
                        return true;
                return false;
            },
            timeoutMs);
    };

    // The element creates its attribute at the first point of the creation, so the creation may
    // still be finishing: a write before it would create a plain attribute of its own.
    const QString logging = ContextPath(context, Shared::GuiContexts::Modules, {"logging"});
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(logging) !=
               nullptr;
    }));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), logging, "hello"));
    EXPECT_TRUE(shows("^\\[.*\\] LOG hello$", 10000)) << qPrintable(browser->toPlainText());

    const QString fromWorker = Testing::UniqueName("from worker");
    std::thread worker([&] { MODULE_LOG().warning() << fromWorker; });
    worker.join();
    EXPECT_TRUE(shows("^\\[.*\\] WARNING " + QRegularExpression::escape(fromWorker) + "$", 10000));
}

TEST(Bexmoor, LogKeepsTheInstallationsNumberOfLines)
{
    ASSERT_TRUE(Testing::AppConfig());
    QTemporaryDir folder;
    const TestInstallation installation(folder.path(), {{"Logging/MaximumMessages", 3}});
    const auto log = CreateElement("Log", NewContext());
    auto *browser = log ? log->findChild<QTextBrowser *>("textBrowser") : nullptr;
    ASSERT_TRUE(browser);
    const QString prefix = Testing::UniqueName("bounded");
    for (int index = 0; index < 5; ++index)
        MODULE_LOG().warning() << prefix << " " << index;
    QCoreApplication::processEvents();
    // Whatever else was logged meanwhile, three lines stay and the newest of them are kept.
    EXPECT_EQ(Paragraphs(browser).size(), 3) << qPrintable(browser->toPlainText());
    const QStringList mine = Paragraphs(browser).filter(prefix);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_TRUE(mine.last().endsWith(prefix + " 4"));
    for (const char *dropped : {" 0", " 1"})
        EXPECT_TRUE(mine.filter(prefix + dropped).isEmpty()) << dropped;
}

} // namespace
} // namespace ToolsTests
