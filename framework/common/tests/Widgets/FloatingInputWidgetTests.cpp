#include <Shared/Widgets/FloatingInputWidget.h>

#include <Testing/LogCapture.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Floating = Shared::Widgets::FloatingInputWidget;

// A shown window with the attached widget inside it, so that moves and resizes of the attached
// widget reach the pop-up at once.
struct FloatingInputWidgetFixture
{
    FloatingInputWidgetFixture()
    {
        window.setGeometry(100, 100, 500, 350);
        attached = new QWidget(&window);
        attached->setGeometry(150, 150, 100, 40);
        window.show();
    }

    Floating *open(const Floating::Placement &placement, const Floating::Alignment &alignment,
                   QLineEdit *input = new QLineEdit)
    {
        return new Floating(attached, input, placement, Floating::RelativeToWidget, alignment, 9,
                            Qt::Tool | Qt::FramelessWindowHint, Qt::WindowModal, QMargins());
    }

    QWidget window;
    QWidget *attached = nullptr;
};

bool FloatingInputWidgetDeleted(QPointer<Floating> &widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return widget.isNull();
}

} // namespace

TEST(FloatingInputWidget, PlacesBesideAttachedWidgetWithSpacingAndAlignment)
{
    FloatingInputWidgetFixture fixture;
    const QRect attached(fixture.attached->mapToGlobal(QPoint(0, 0)), fixture.attached->size());
    const struct
    {
        const char *name;
        Floating::Placement placement;
        Floating::Alignment alignment;
        std::function<bool(const QRect &)> placed;
    } cases[] = {
        {"above, right-aligned", Floating::PlaceAbove, Floating::AlignToRight,
         [&](const QRect &r) {
             return r.x() == attached.right() - r.width() && r.bottom() + 1 + 9 == attached.top();
         }},
        {"above, centre alignment falls back to left", Floating::PlaceAbove,
         Floating::AlignToCenter,
         [&](const QRect &r) {
             return r.x() == attached.left() && r.bottom() + 1 + 9 == attached.top();
         }},
        {"below, left-aligned", Floating::PlaceBelow, Floating::AlignToLeft,
         [&](const QRect &r) {
             return r.x() == attached.left() && r.y() == attached.bottom() + 9;
         }},
        {"left, centre alignment falls back to top", Floating::PlaceLeft, Floating::AlignToCenter,
         [&](const QRect &r) {
             return r.y() == attached.top() && r.right() + 1 + 9 == attached.left();
         }},
        {"right, bottom-aligned", Floating::PlaceRight, Floating::AlignToBottom,
         [&](const QRect &r) {
             return r.y() == attached.bottom() - r.height() && r.x() == attached.right() + 9;
         }},
        {"centred", Floating::PlaceCentered, Floating::AlignToCenter,
         [&](const QRect &r) {
             return r.x() == attached.center().x() - r.width() / 2 &&
                    r.y() == attached.center().y() - r.height() / 2;
         }},
    };
    for (const auto &c : cases) {
        QPointer<Floating> popup = fixture.open(c.placement, c.alignment);
        EXPECT_TRUE(c.placed(popup->geometry()))
            << c.name << ": " << popup->geometry().x() << "," << popup->geometry().y() << " size "
            << popup->width() << "x" << popup->height();
        delete popup;
    }
}

// A placement that would leave the screen centres the pop-up on its screen; one that fits stays
// where it was asked for.
TEST(FloatingInputWidget, PlacementLeavingScreenCentresThePopupOnItsScreen)
{
    FloatingInputWidgetFixture fixture;
    fixture.window.move(0, 0);
    fixture.attached->move(0, 0);
    const QRect attached(fixture.attached->mapToGlobal(QPoint(0, 0)), fixture.attached->size());
    const QRect screen = QApplication::desktop()->screenGeometry(&fixture.window);
    const auto centred = [&](const Floating &popup) {
        return popup.geometry() ==
               QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, popup.size(), screen);
    };

    QPointer<Floating> above = fixture.open(Floating::PlaceAbove, Floating::AlignToLeft);
    EXPECT_TRUE(centred(*above)) << above->geometry().x() << "," << above->geometry().y();
    delete above;
    QPointer<Floating> left = fixture.open(Floating::PlaceLeft, Floating::AlignToTop);
    EXPECT_TRUE(centred(*left)) << left->geometry().x() << "," << left->geometry().y();
    delete left;
    QPointer<Floating> below = fixture.open(Floating::PlaceBelow, Floating::AlignToLeft);
    EXPECT_EQ(below->geometry().topLeft(), attached.bottomLeft() + QPoint(0, 9));
    delete below;
}

TEST(FloatingInputWidget, FollowsMovesAndGrowthOfAttachedWidget)
{
    FloatingInputWidgetFixture fixture;
    QPointer<Floating> right = fixture.open(Floating::PlaceRight, Floating::AlignToTop);
    QPointer<Floating> left = fixture.open(Floating::PlaceLeft, Floating::AlignToTop);
    const QPoint rightStart = right->pos();
    const QPoint leftStart = left->pos();

    fixture.attached->move(fixture.attached->pos() + QPoint(10, 20));
    EXPECT_EQ(right->pos(), rightStart + QPoint(10, 20));
    EXPECT_EQ(left->pos(), leftStart + QPoint(10, 20));

    fixture.attached->resize(fixture.attached->width() + 30, fixture.attached->height());
    EXPECT_EQ(right->pos(), rightStart + QPoint(40, 20));
    EXPECT_EQ(left->pos(), leftStart + QPoint(10, 20)) << "a pop-up on the left stays";
    delete right;
    delete left;
}

TEST(FloatingInputWidget, HidingInputWidgetEndsPopupUnlessForcedToShow)
{
    Testing::LogCapture capture;
    FloatingInputWidgetFixture fixture;
    auto *input = new QLineEdit;
    QPointer<Floating> popup = fixture.open(Floating::PlaceBelow, Floating::AlignToLeft, input);

    input->setProperty("force-show", true);
    input->hide();
    EXPECT_FALSE(FloatingInputWidgetDeleted(popup));

    input->setProperty("force-show", false);
    input->show();
    input->hide();
    EXPECT_TRUE(FloatingInputWidgetDeleted(popup));
}

TEST(FloatingInputWidget, EscapeClosesAndOtherKeysAreSwallowed)
{
    Testing::LogCapture capture;
    FloatingInputWidgetFixture fixture;
    QPointer<Floating> popup = fixture.open(Floating::PlaceBelow, Floating::AlignToLeft);

    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(popup, &other);
    EXPECT_TRUE(other.isAccepted()) << "the key must not travel on to the parent";
    EXPECT_TRUE(popup->isVisible());

    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
    delete popup;
}
