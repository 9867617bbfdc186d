// The status-bit indicator on attributes a case writes and on a test set whose status word the
// keep-alive sequence publishes, and the saturation bar.
#include "ElementTestSupport.h"

#include <Widgets/Saturation.h>
#include <Widgets/StatusBit.h>
#include <Widgets/StatusBits.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/SignalRecorder.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

namespace PellwickElementTests {
namespace {

// A response context of its own below the cases' modules context.
std::shared_ptr<Shared::GuiContexts::GuiContexts> OwnResponseContext()
{
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // Every call makes a new unique path, so a bit written in one row is not seen by the next.
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {QStringLiteral("pellwick_element_tests"),
                                  Testing::UniqueName(QStringLiteral("response"))});
    return context;
}

QString BitPath(const std::shared_ptr<Shared::GuiContexts::GuiContexts> &context,
                const QString &name)
{
    return AppConfig()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{"device_status", "status_bits", name});
}

QString StatusBitCaption(const QString &name)
{
    // A plain function, so that its address can be handed to the indicator as caption function.
    return Widgets::StatusBits::Caption(name);
}

// The rows cover a missing attribute, a set bit and a cleared one. "reserved" comes out unchanged
// even with the caption function, "done" gets a caption of its own, and without the function the
// raw name is shown.
TEST(StatusBitIndicator, StartsFromTheAttributeShowsItsCaptionAndSignalsOnlyChanges)
{
    ASSERT_TRUE(AppConfig());
    const struct
    {
        const char *name;
        QVariant initial; // invalid: no attribute
        bool withCaptions;
        const char *caption;
        const char *image;
    } rows[] = {
        {"hv_on", QVariant(), false, "hv_on", ":/Pellwick/Resources/deactivated.png"},
        {"reserved", QVariant(true), true, "reserved", ":/Pellwick/Resources/activated.png"},
        {"done", QVariant(false), true, "Measurement finished",
         ":/Pellwick/Resources/deactivated.png"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto context = OwnResponseContext();
        const QString path = BitPath(context, QLatin1String(row.name));
        // The attribute has to exist before the indicator is made, because the case checks the
        // state taken over at construction. The invalid row writes nothing and expects "not set",
        // which is also what toBool gives for an invalid QVariant.
        if (row.initial.isValid()) {
            ASSERT_TRUE(Write(path, row.initial));
        }
        Widgets::StatusBit bit(
            context, QLatin1String(row.name), QStringLiteral(":/Pellwick/Resources/activated.png"),
            QStringLiteral(":/Pellwick/Resources/deactivated.png"),
            row.withCaptions ? &StatusBitCaption : Widgets::StatusBit::CaptionFunction(), nullptr);
        const auto *text = Child<QLabel>(bit, QStringLiteral("lblStatusText"));
        const auto *icon = Child<QLabel>(bit, QStringLiteral("lblStatusIcon"));
        EXPECT_EQ(bit.isSet(), row.initial.toBool());
        EXPECT_EQ(text->text(), QLatin1String(row.caption));
        EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).toImage(),
                  QPixmap(QLatin1String(row.image)).toImage());

        // The same value again changes nothing; the other one signals once. Each write is awaited
        // before the next: the core may report quick successive writes out of order.
        QSignalSpy changes(&bit, &Widgets::StatusBit::currentStatusChanged);
        // A second listener on the same path tells when a write has been reported, even if the
        // indicator rightly stays silent about it.
        Utilities::NotificationWrapper observer(path, true, true);
        Testing::SignalRecorder observed(&observer,
                                         &Utilities::NotificationWrapper::updateSuccessful);
        const bool initial = row.initial.toBool();
        // The count is taken before the write, so that its own report ends the wait. The last term
        // is a plain pause: its condition is never true, so WaitUntil runs for 50 ms and returns
        // false, which the negation turns into success.
        const auto writeAwaited = [&](bool value) {
            const int before = observed.count();
            return Write(path, value) &&
                   Testing::WaitUntil([&] { return observed.count() > before; }) &&
                   !Testing::WaitUntil([] { return false; }, 50);
        };
        // Starting from false the writes are false, true, true, false, and only the second and
        // fourth are changes. For the row without attribute this first write creates it as false,
        // which is no change for the indicator either.
        ASSERT_TRUE(writeAwaited(initial));
        ASSERT_TRUE(writeAwaited(!initial));
        ASSERT_TRUE(Testing::WaitUntil([&] { return changes.count() == 1; }));
        ASSERT_TRUE(writeAwaited(!initial));
        ASSERT_TRUE(writeAwaited(initial));
        // The wait accepts more than two signals so that the exact comparison after it can report
        // a surplus.
        ASSERT_TRUE(Testing::WaitUntil([&] { return changes.count() >= 2; }));
        EXPECT_EQ(changes.count(), 2);
        EXPECT_EQ(changes.at(0).at(0).toBool(), !initial);
        EXPECT_EQ(changes.at(1).at(0).toBool(), initial);
        EXPECT_EQ(bit.isSet(), initial);

        // A language change keeps the caption (the raw name without caption function).
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &languageChange);
        ASSERT_TRUE(Testing::WaitUntil([&] { return text->text() == QLatin1String(row.caption); }));
    }
}

TEST(StatusBitIndicator, EachBitOfTheReportedWordSetsOnlyItsOwnIndicator)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    // The word is zero before polling starts, so that all indicators have a known state to begin
    // with.
    device->testSet->setStatusWord(0);
    ASSERT_TRUE(device->keepAlive(true));
    ASSERT_TRUE(device->waitForStatusPolls(3));

    const auto response =
        CommonDRELM::Devices::DacDeviceContextVisitor(ElementContext(), device->serial)
            .getResponseContext();
    const QStringList names = Widgets::StatusBits::Names();
    // One name for each bit of the 16-bit status word; the position in the list is taken as the
    // bit number below.
    ASSERT_EQ(names.size(), 16);
    std::vector<std::unique_ptr<Widgets::StatusBit>> bits;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QString &name : names) {
        bits.push_back(std::make_unique<Widgets::StatusBit>(
            response, name, QStringLiteral(":/Pellwick/Resources/activated.png"),
            QStringLiteral(":/Pellwick/Resources/deactivated.png"), &StatusBitCaption, nullptr));
        spies.push_back(std::make_unique<QSignalSpy>(bits.back().get(),
                                                     &Widgets::StatusBit::currentStatusChanged));
    }
    // With -1 no index matches, so the check then demands that all indicators are off.
    const auto onlySet = [&](int set) {
        for (int bit = 0; bit < int(bits.size()); ++bit) {
            if (bits.at(bit)->isSet() != (bit == set))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return onlySet(-1); }));
    // Signals from reaching the all-off state are dropped; the counts below start from here.
    for (auto &spy : spies)
        spy->clear();

    std::vector<int> expected(bits.size(), 0);
    for (int bit = 0; bit < int(bits.size()); ++bit) {
        SCOPED_TRACE(names.at(bit).toStdString());
        device->testSet->setStatusWord(quint16(1u << bit));
        ASSERT_TRUE(Testing::WaitUntil([&] { return onlySet(bit); }, 10000));
        // Moving from word 0x0001 to 0x0002 switches bit 1 on and bit 0 off, one signal each. In
        // the end each bit has two signals, except the last, which is never switched off and has
        // one.
        ++expected[bit];
        if (bit > 0)
            ++expected[bit - 1];
    }
    // Further polls that report the same word signal nothing more.
    ASSERT_TRUE(device->waitForStatusPolls(5));
    for (int bit = 0; bit < int(bits.size()); ++bit)
        EXPECT_EQ(spies.at(bit)->count(), expected.at(bit)) << names.at(bit).toStdString();
    EXPECT_EQ(spies.back()->constLast().at(0).toBool(), true);
}

// Green holds from 20 up to but not including 90, and red lies on both sides. The bar cuts off
// decimals instead of rounding: 55.7 is shown as 55, and 19.9 as 19 and still red.
TEST(SaturationBar, ThresholdColoursTruncationAndKeptStyleSheet)
{
    const QColor red(235, 84, 58);
    const QColor green(129, 192, 0);
    const struct
    {
        double value;
        int shown;
        QColor colour;
    } rows[] = {{19.9, 19, red},   {20.0, 20, green}, {55.7, 55, green},
                {89.9, 89, green}, {90.0, 90, red},   {100.0, 100, red}};
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        Widgets::Saturation saturation(ElementContext(), {}, orientation);
        auto *bar = Child<QProgressBar>(saturation, QStringLiteral("pbSaturation"));
        const QString rule =
            orientation == Qt::Vertical
                ? QStringLiteral("QProgressBar::chunk:vertical { background-color: %1; }")
                : QStringLiteral("QProgressBar::chunk { background-color: %1; }");
        EXPECT_EQ(bar->orientation(), orientation);
        // Before any value is set the bar is already red. The name carries the alpha value first,
        // so red reads "#ffeb543a".
        EXPECT_EQ(bar->styleSheet(), rule.arg(red.name(QColor::HexArgb)));
        for (const auto &row : rows) {
            SCOPED_TRACE(row.value);
            saturation.setValue(row.value);
            EXPECT_EQ(bar->value(), row.shown);
            EXPECT_EQ(saturation.getCurrentColor(), row.colour);
            EXPECT_EQ(bar->styleSheet(), rule.arg(row.colour.name(QColor::HexArgb)));
        }
        // Outside 0 to 100 the bar keeps its value and colour.
        saturation.setValue(55.0);
        // 120 is ignored as a whole: it is neither clamped to 100 nor does it turn the bar red.
        saturation.setValue(120.0);
        EXPECT_EQ(bar->value(), 55);
        EXPECT_EQ(saturation.getCurrentColor(), green);
    }

    // Thresholds without 100 leave values above their highest threshold without a valid colour.
    Widgets::Saturation custom(ElementContext(), {{50.0, Qt::blue}}, Qt::Horizontal);
    auto *bar = Child<QProgressBar>(custom, QStringLiteral("pbSaturation"));
    // A threshold is the upper end of its colour: 10 lies below 50 and gets blue, while 70 has no
    // threshold above it.
    custom.setValue(10.0);
    EXPECT_EQ(custom.getCurrentColor(), QColor(Qt::blue));
    custom.setValue(70.0);
    EXPECT_FALSE(custom.getCurrentColor().isValid());
    // The style sheet is rewritten even then, with the name that an invalid QColor gives.
    EXPECT_TRUE(bar->styleSheet().contains(QColor().name(QColor::HexArgb)));
    // An empty map passed to the constructor, as in the loop above, selects the red and green
    // defaults. Had it done so here, 70 would now have a valid green.
    custom.setColorThresholds({});
    EXPECT_FALSE(custom.getCurrentColor().isValid()) << "an empty map keeps the thresholds";
}

} // namespace
} // namespace PellwickElementTests
