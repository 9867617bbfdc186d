/*
 * Tests four small helpers: an IPv4 validator, a label that elides its text, a widget that draws a
 * scaled picture, and two font functions. The widgets are never shown; where a result depends on
 * painting, grab() renders the widget at once, and its pixels or signals are checked afterwards.
 */
#include <Shared/IpAddressValidatorV4.h>
#include <Shared/Widgets/ElidedLabel.h>
#include <Shared/Widgets/Fonts.h>
#include <Shared/Widgets/ScaledImageWidget.h>

#include <QImage>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

// Leading zeros are accepted and an address that stops after a dot is unfinished, not wrong. The
// all-zero and all-255 addresses are refused although each number is in range.
TEST(IpAddressValidatorV4, ValidatesDottedAddresses)
{
    const struct
    {
        const char *input;
        QValidator::State expected;
    } cases[] = {
        {"192.168.0.1", QValidator::Acceptable},  {"10.0.0.", QValidator::Intermediate},
        {"010.001.1.1", QValidator::Acceptable},  {"256.1.1.1", QValidator::Invalid},
        {"1.2.3.4.5", QValidator::Invalid},       {"0.0.0.0", QValidator::Invalid},
        {"255.255.255.255", QValidator::Invalid}, {"1.2.a.4", QValidator::Invalid},
    };
    Shared::IpAddressValidatorV4 validator;
    for (const auto &c : cases) {
        // validate() takes both arguments by non-const reference, so it needs variables of its own
        // for every case.
        QString input = QString::fromLatin1(c.input);
        int position = input.size();
        EXPECT_EQ(validator.validate(input, position), c.expected) << c.input;
    }
}

TEST(ElidedLabel, ReportsElisionOnlyWhenTextDoesNotFit)
{
    Shared::Widgets::ElidedLabel label(QStringLiteral("word ").repeated(60));
    const int lineSpacing = label.fontMetrics().lineSpacing();
    label.resize(120, lineSpacing);
    QSignalSpy spy(&label, &Shared::Widgets::ElidedLabel::elisionChanged);

    label.grab();
    EXPECT_TRUE(label.isElided());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());

    label.grab();
    EXPECT_EQ(spy.count(), 1) << "an unchanged state must not be signalled again";

    label.resize(2000, lineSpacing * 10);
    label.grab();
    EXPECT_FALSE(label.isElided());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST(ScaledImageWidget, DrawsPictureScaledFromTopLeftKeepingAspectRatio)
{
    QPixmap picture(200, 100);
    picture.fill(Qt::red);
    Shared::Widgets::ScaledImageWidget widget(nullptr, picture);
    widget.resize(100, 100);

    // The 200 by 100 picture is halved to 100 by 50 to fit the width. The points (10, 10) and (90,
    // 45) lie inside it, and (50, 75) lies in the free area below.
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(90, 45)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(50, 75)), QColor(Qt::red));

    // A null pixmap has to clear the picture drawn before.
    widget.setPixmap(QPixmap());
    EXPECT_NE(QColor(widget.grab().toImage().pixel(10, 10)), QColor(Qt::red));
}

TEST(WidgetFonts, ChangesBoldFlagAndScalesLabelFont)
{
    // Both functions must accept a null widget and do nothing.
    Shared::Widgets::ChangeBoldFlagOfWidgetFont(nullptr, true);
    Shared::Widgets::SetMaximumFontForLabel(nullptr);

    QLabel label(QStringLiteral("text"));
    Shared::Widgets::ChangeBoldFlagOfWidgetFont(&label, true);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    Shared::Widgets::ChangeBoldFlagOfWidgetFont(&label, false);
    EXPECT_EQ(label.font().weight(), QFont::Normal);

    // At 2000 pixels the height leaves room for a huge font, so the width decides. With the full
    // 400 pixels as contents, the text should be 320 wide, give or take 40.
    label.resize(400, 2000);
    Shared::Widgets::SetMaximumFontForLabel(&label);
    const qreal textWidth = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    EXPECT_NEAR(textWidth, label.contentsRect().width() * 0.8, label.contentsRect().width() * 0.1)
        << "the width limits in a tall label";
}
