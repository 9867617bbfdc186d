// The close of the window during a test whose stop the test set does not confirm: the close is
// refused while a box tells so, every other close meanwhile too, and the operator's OK closes the
// window.
#include "../ElementTestSupport.h"

#include <LayoutElements/Measurement/CloseDuringTest.h>
#include <LayoutElements/Measurement/StopConfirmation.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace PellwickElementTests {
namespace {

using LayoutElements::Measurement::CloseDuringTest;
using LayoutElements::Measurement::StopConfirmation;

// Hands the window's closes to the function, as a measurement mode's event filter does.
class CloseDuringTestFilter : public QObject
{
public:
    explicit CloseDuringTestFilter(std::function<bool(QWidget &)> goesOn)
        : m_goesOn(std::move(goesOn))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || m_goesOn(*static_cast<QWidget *>(watched)))
            return false;
        event->ignore();
        return true;
    }

private:
    std::function<bool(QWidget &)> m_goesOn;
};

QMessageBox *CloseDuringTestBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

TEST(CloseDuringTest, AnUnconfirmedStopIsToldAndOnlyTheOperatorsOkClosesTheWindow)
{
    const struct
    {
        const char *name;
        bool connected;
        // The boxes shown from the close on, by title.
        QStringList shown;
    } rows[] = {
        {"no connection: unconfirmed at once", false, {"Stop not confirmed"}},
        {"never confirmed within the bound", true, {"Stopping the test", "Stop not confirmed"}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CommonDRELM::Devices::DacDeviceContextVisitor visitor(
            ElementContext(), QStringLiteral("DAC-CLOSE-UNCONFIRMED"));
        StopConfirmation confirmation(visitor, nullptr);
        confirmation.boundMs = 300;
        // The element whose boxes they are.
        QWidget page;
        CloseDuringTest close(visitor, confirmation, &page);
        // One of the element's boxes is open: the close comes from code and is not asked about.
        qint32 dialogOpen = 1;
        int finished = 0;
        CloseDuringTestFilter filter([&](QWidget &window) {
            return close.closeGoesOn(window, true, dialogOpen, [&] {
                ++finished;
                confirmation.start(row.connected);
            });
        });
        QMainWindow window;
        window.installEventFilter(&filter);
        window.show();

        // A close that waited for the box would stand until this timer answers it.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (QMessageBox *box = CloseDuringTestBox())
                box->done(0);
        });
        rescue.start(5000);
        EXPECT_FALSE(window.close());
        rescue.stop();
        QStringList shown;
        QMessageBox *told = nullptr;
        ASSERT_TRUE(Testing::WaitUntil([&] {
            QMessageBox *box = CloseDuringTestBox();
            if (box && box->isVisible() && !shown.contains(box->windowTitle()))
                shown << box->windowTitle();
            told = box && box->windowTitle() == QLatin1String("Stop not confirmed") ? box : nullptr;
            return told != nullptr;
        })) << shown.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(shown, row.shown);
        EXPECT_TRUE(told->text().startsWith(QLatin1String(
            row.connected ? "The test set has not confirmed" : "The connection to the test set")))
            << told->text().toStdString();
        EXPECT_FALSE(window.close()) << "a close while the box tells went on";
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(finished, 1);

        const auto buttons = told->buttons();
        ASSERT_EQ(buttons.size(), 1);
        buttons.first()->click();
        EXPECT_TRUE(Testing::WaitUntil([&] { return !window.isVisible(); }));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(CloseDuringTestBox());
    }
}

} // namespace
} // namespace PellwickElementTests
