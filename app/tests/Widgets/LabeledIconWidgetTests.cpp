/*
 * Checks that the labelled icon widget takes its text from a provider function and limits its icon
 * to 16 by 16 pixels. The tests reach the inner labels by object name and trigger translation by
 * sending a language change to the application object. The last test counts provider calls to show
 * that a deleted widget no longer reacts.
 */
#include <SettingsWidgets/LabeledIconWidget.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

void SendLabeledIconLanguageChange()
{
    // sendEvent() delivers before it returns, so the event may live on the stack and the tests can
    // look at the label straight afterwards.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
}

QIcon LabeledIconOfSizes(const QList<int> &sizes)
{
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        // A new QPixmap has undefined content until it is filled.
        pixmap.fill(Qt::red);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TEST(LabeledIconWidget, TextFollowsTheProviderOnLanguageChanges)
{
    struct Case
    {
        const char *name;
        bool withProvider;
        QString before;
        QString after;
    };
    const QList<Case> cases = {
        {"empty provider stays empty", false, QString(), QString()},
        {"provider gives the text of the current language", true, "Cable test", "Kabeltest"},
    };
    for (const Case &testCase : cases) {
        // The provider captures this variable by reference, so the later change to "de" alters
        // what it returns without a new provider being set.
        QString language = "en";
        std::function<QString()> provider;
        if (testCase.withProvider)
            provider = [&language] { return language == "en" ? "Cable test" : "Kabeltest"; };

        QWidget parent;
        auto *widget = new SettingsWidgets::LabeledIconWidget(QIcon(), provider, &parent);
        auto *label = widget->findChild<QLabel *>("labelText");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), testCase.before) << testCase.name;

        language = "de";
        SendLabeledIconLanguageChange();
        EXPECT_EQ(label->text(), testCase.after) << testCase.name;
    }
}

TEST(LabeledIconWidget, IconIsShownAtMostSixteenPixels)
{
    const QList<QList<int>> iconSizes = {{64}, {8, 48}, {16, 32}};
    for (const QList<int> &sizes : iconSizes) {
        SettingsWidgets::LabeledIconWidget widget(
            LabeledIconOfSizes(sizes), [] { return "x"; }, nullptr);
        auto *label = widget.findChild<QLabel *>("labelIcon");
        ASSERT_NE(label, nullptr);
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_LE(pixmap.width(), 16);
        EXPECT_LE(pixmap.height(), 16);
        EXPECT_EQ(label->maximumSize(), QSize(16, 16));
    }
}

TEST(LabeledIconWidget, LanguageChangeAfterDestructionCallsNoProvider)
{
    int calls = 0;
    auto *widget = new SettingsWidgets::LabeledIconWidget(
        QIcon(), [&calls] { return QString::number(++calls); }, nullptr);
    // Construction asks the provider once; the count must still be 1 after the deletion and the
    // event.
    EXPECT_EQ(calls, 1);
    delete widget;
    SendLabeledIconLanguageChange();
    EXPECT_EQ(calls, 1);
}
