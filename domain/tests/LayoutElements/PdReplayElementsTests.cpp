// The replay elements as the operator uses them: opening a legacy recording through the legacy
// replay series, the replay control, the overview diagram's rulers and markers, the marker
// information and the replay overview.
#include "LayoutElements/PdScreenFixture.h"
#include "Replay/RudTestFile.h"

#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>
#include <CommonDRELM/LayoutElements/PDOpenReplay.h>
#include <CommonDRELM/LayoutElements/PDReplayControl.h>
#include <CommonDRELM/LayoutElements/PDReplayOverview.h>
#include <CommonDRELM/LayoutElements/PDReplayOverviewDiagram.h>
#include <CommonDRELM/LayoutElements/PDReplayOverviewInfoWidget.h>

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Diagrams/Specification/SeriesSpecification.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>

#include "Testing/LogCapture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDOpenReplay;
using CommonDRELM::LayoutElements::PDReplayControl;
using CommonDRELM::LayoutElements::PDReplayOverview;
using CommonDRELM::LayoutElements::PDReplayOverviewDiagram;
using CommonDRELM::LayoutElements::PDReplayOverviewInfoWidget;
namespace Diagrams = Shared::Diagrams;

// Answers the opener's file question with the path (empty: cancelled) and keeps the folder it
// was asked in.
class AnsweredOpenDialog
{
public:
    // The chooser is set through a static function, so it answers for the class and not for one
    // widget. The lambda keeps a pointer to this object, which therefore has to outlive any click
    // that asks for a file.
    explicit AnsweredOpenDialog(const QString &path)
    {
        // The path is captured by value, so the same answer is given however often the dialog is
        // asked.
        PDOpenReplay::SetFileChooser(
            [this, path](QWidget *, const QString &, const QString &folder, const QString &) {
                askedFolders.append(folder);
                return path;
            });
    }
    // An empty function replaces the lambda, which would otherwise stay installed with a pointer
    // to a destroyed object.
    ~AnsweredOpenDialog() { PDOpenReplay::SetFileChooser({}); }
    // A copy would not receive the asked folders, as the lambda holds the address of the first
    // object, and the copy's destructor would remove the chooser while the first is still in use.
    AnsweredOpenDialog(const AnsweredOpenDialog &) = delete;
    AnsweredOpenDialog &operator=(const AnsweredOpenDialog &) = delete;

    QStringList askedFolders;
};

TEST(PDOpenReplay, UrlKeepsTheWholePathAsItsPath)
{
    const struct
    {
        const char *path;
        const char *url;
    } cases[] = {{"/tmp/x.rud", "rud:////tmp/x.rud"},
                 {"C:\\Data\\rec.rud", "rud:///C:\\Data\\rec.rud"},
                 {"/tmp/a#1.rud", "rud:////tmp/a%231.rud"},
                 {"/d/50%?.tdms", "rud:////d/50%25%3F.tdms"}};
    for (const auto &row : cases) {
        const QString url = PDOpenReplay::ReplayUrlForPath(QString::fromUtf8(row.path));
        EXPECT_EQ(url, QString::fromUtf8(row.url)) << row.path;
        EXPECT_EQ(QUrl::fromPercentEncoding(url.mid(7).toUtf8()), QString::fromUtf8(row.path));
    }
}

// Installs a connection manager whose "rud" transport records what it was asked for instead of
// replaying. Tests wait on the two lists to learn which URL arrived and whether its file could be
// read.
class ReplayOpener : public PdScreen
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the manager and the published setting below are built on
        // its context and paths.
        PdScreen::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The transport of the "rud" scheme reads the file the URL names.
        manager = CommonDRELM::Connections::ConnectionManager::InstallConnectionManager(
            context, QStringLiteral("pd"), QStringLiteral("pd_replay_legacy"),
            {{QStringLiteral("rud"),
              [this](const QVariant &data) {
                  // The URL is noted before the file is touched, so a request counts even when its
                  // file turns out to be unreadable.
                  const QString url = data.toString();
                  requested.append(url);
                  const QString path = QUrl::fromPercentEncoding(url.mid(7).toUtf8());
                  CommonDRELM::Importer::Legacy::RUDImporter importer(path);
                  // Both lists grow by one entry per request. A file the importer rejects adds a
                  // null string, so opened.contains(path) is true only once a valid recording was
                  // found at exactly that path.
                  opened.append(importer.containsValidStructure() ? path : QString());
                  // No connection is handed back: the tests end at the opening of the file, and no
                  // data is replayed.
                  return Shared::Communication::Connections::ConnectionPtr();
              }}},
            nullptr, 5);
        ASSERT_TRUE(manager);
        // The data directory points to the temporary folder, which is the folder the file dialog
        // is later expected to start in.
        publish({{modules({"pd", "settings", "data_directory"}), folder.path()}});
    }

    // Writes a small recording, one block with one record of two periods of 100 each, and returns
    // its full path. The content only has to satisfy containsValidStructure().
    QString recording(const QString &name) const
    {
        RudTestFile::File file;
        RudTestFile::Record record;
        record.periods = 2;
        record.periodLength = 100;
        file.blocks = {RudTestFile::OneRecord(record)};
        const QString path = folder.filePath(name);
        QFile out(path);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a QString.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes());
        // The QFile goes out of scope on return, which flushes and closes it, so the caller can
        // have the file read at once.
        return path;
    }

    // Holds the recordings and is deleted with them when the fixture is destroyed.
    QTemporaryDir folder;
    std::shared_ptr<CommonDRELM::Connections::ConnectionManager> manager;
    QStringList requested;
    QStringList opened;
};

TEST_F(ReplayOpener, ChosenFileIsOpenedByTheLegacyReplayTransport)
{
    const auto element = shown<PDOpenReplay>(QStringLiteral("PDOpenReplay"));
    auto *edit = child<QLineEdit>(*element, QStringLiteral("edtFileNamePath"));
    auto *open = child<QPushButton>(*element, QStringLiteral("btnOpenFile"));
    const QString path = recording(QStringLiteral("rec.rud"));
    // The field starts with other text, so that the later comparison with the path shows a real
    // change.
    edit->setText(QStringLiteral("typed text is replaced"));
    {
        // The block limits the chooser to this one click; the cancelling chooser further down is
        // installed after this one is gone.
        AnsweredOpenDialog dialog(path);
        open->click();
        EXPECT_EQ(dialog.askedFolders, QStringList{folder.path()}) << "asked in the data folder";
    }
    EXPECT_EQ(edit->text(), path);
    // The click only writes the URL, and the transport runs later, so the test polls for the
    // opened file instead of checking once.
    ASSERT_TRUE(Testing::WaitUntil([&] { return opened.contains(path); }));
    // The expected URL is put together without encoding, which fits as long as the temporary path
    // holds no character that has to be encoded.
    EXPECT_EQ(requested.last(), QStringLiteral("rud:///") + path);
    screenshot(*element, QStringLiteral("PDOpenReplay"));

    // A cancelled dialog clears the field and writes nothing.
    const int before = requested.size();
    {
        // A null path plays the cancelled dialog. The braces matter: with round brackets the line
        // would declare a function taking a function, and no chooser would be installed.
        AnsweredOpenDialog cancelled{QString()};
        open->click();
    }
    EXPECT_TRUE(edit->text().isEmpty());
    // Pending events are worked off first, so that a request queued by the click would be counted
    // in the comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(requested.size(), before);
}

TEST_F(ReplayOpener, UrlOfAPathWithUrlCharactersStillNamesItsFile)
{
    // The name mixes '#', a space, '%' and '?'. Left raw, the '%' would be taken for the start of
    // an escape when the transport decodes the URL, and a different file name would come out.
    const QString path = recording(QStringLiteral("a#1 50%?.rud"));
    // The URL is written straight to the connect attribute, without the widget, so this covers the
    // way from ReplayUrlForPath() through the manager to the file.
    ASSERT_TRUE(
        TrastorTests::WriteAttribute(modules({"classes", "pd", "pd_replay_legacy", "connect"}),
                                     PDOpenReplay::ReplayUrlForPath(path)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return opened.contains(path); }));
}

// Gives the tests the paths of the replay configuration and of the position entries. The
// configuration belongs to the device, the positions to the channel.
class ReplayControl : public PdScreen
{
protected:
    QString configuration() const { return device({"replay", "replay_configuration"}); }
    QString position(const char *name) const
    {
        return channel({"replay", QString::fromLatin1(name)});
    }
    // The configuration written last, once it holds the speed.
    QJsonObject writtenConfiguration(const double &speed) const
    {
        QJsonObject object;
        // The wait result is dropped on purpose of the return value: on a timeout the object read
        // last is returned, and the caller's expectations on its fields then fail.
        Testing::WaitUntil([&] {
            object =
                QJsonDocument::fromJson(TrastorTests::ReadAttribute(configuration()).toByteArray())
                    .object();
            // The default of -1.0 keeps a missing or non-numeric factor from matching a real
            // speed. The exact comparison works for values such as 2.0, which a double holds
            // without rounding.
            return object.value(QStringLiteral("speed_factor")).toDouble(-1.0) == speed;
        });
        return object;
    }
};

TEST_F(ReplayControl, PositionBarShowsTheReplayedPartOfTheSpan)
{
    // The positions are published before the widget exists, so it has to pick up values already
    // present. The text counts from the start: 25 - 10 = 15 of 70 - 10 = 60 seconds.
    publish({{position("start_position"), 10},
             {position("end_position"), 70},
             {position("current_position"), 25}});
    const auto element = shown<PDReplayControl>(QStringLiteral("PDReplayControl"));
    auto *bar = child<QProgressBar>(*element, QStringLiteral("pbReplayPosition"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 10);
    EXPECT_EQ(bar->maximum(), 70);
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(bar->text(), QStringLiteral("15s of 60s"));
    screenshot(*element, QStringLiteral("PDReplayControl"));

    publish({{position("current_position"), 5}});
    // 5 - 10 gives -5. The format is read instead of text(), since 5 lies below the bar's minimum
    // of 10 and QProgressBar does not take on values outside its range.
    EXPECT_TRUE(Testing::WaitUntil([&] { return bar->format() == QStringLiteral("-5s of 60s"); }));
    // With the start still at 10, an end of 0 leaves no span (0 - 10 = -10), and the bar is
    // expected to disappear.
    publish({{position("end_position"), 0}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return !bar->isVisible(); }));
}

TEST_F(ReplayControl, SpeedFollowsTheConfigurationAndSelectionWritesIt)
{
    publish({{configuration(), QStringLiteral(R"({"speed_factor":0.5,"other":"kept"})")}});
    const auto element = shown<PDReplayControl>(QStringLiteral("PDReplayControl"));
    auto *speed = child<QComboBox>(*element, QStringLiteral("cbReplaySpeed"));
    ASSERT_EQ(speed->count(), 7);
    EXPECT_EQ(speed->currentText(), QStringLiteral("0.5x speed"));

    // A number that is not among the entries, 0.25, selects nothing (-1). Zero, a text and a
    // missing key all lead to the last of the seven entries, index 6. The closing 1.5 shows that a
    // valid speed is followed again after those.
    const struct
    {
        const char *configuration;
        int index;
    } rows[] = {{R"({"speed_factor":0.25})", -1},
                {R"({"speed_factor":0})", 6},
                {R"({"speed_factor":"fast"})", 6},
                {R"({"channel_index":1})", 6},
                {R"({"speed_factor":1.5})", 3}};
    for (const auto &row : rows) {
        publish({{configuration(), QString::fromUtf8(row.configuration)}});
        EXPECT_TRUE(Testing::WaitUntil([&] { return speed->currentIndex() == row.index; }))
            << row.configuration;
    }

    publish({{configuration(), QStringLiteral(R"({"speed_factor":1.5,"other":"kept"})")}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return speed->currentIndex() == 3; }));
    // setCurrentIndex() changes the index without emitting activated, which QComboBox keeps for
    // choices made by the user. The signal is therefore invoked by name on the next line, in its
    // overload with a text.
    speed->setCurrentIndex(4);
    QMetaObject::invokeMethod(speed, "activated", Q_ARG(QString, speed->currentText()));
    // The published configuration had no channel index, so the 1 must come from the control, while
    // the foreign key "other" has to survive the write. The default of -1 makes a missing index
    // fail.
    QJsonObject written = writtenConfiguration(2.0);
    EXPECT_EQ(written.value(QStringLiteral("channel_index")).toInt(-1), 1);
    EXPECT_EQ(written.value(QStringLiteral("other")).toString(), QStringLiteral("kept"));

    // The same entry chosen again writes again.
    publish({{configuration(), QStringLiteral(R"({"speed_factor":2.0,"channel_index":7})")}});
    // The index stays at 4, so a control that listened to index changes would miss this choice.
    // The published channel index of 7 tells the writes apart: only a new one brings it back to 1.
    QMetaObject::invokeMethod(speed, "activated", Q_ARG(QString, speed->currentText()));
    // The speed is 2.0 before and after the write, so writtenConfiguration() may return at once
    // with the old object. The outer wait repeats the reading until the channel index has changed
    // as well.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return writtenConfiguration(2.0).value(QStringLiteral("channel_index")).toInt() == 1;
    }));
}

TEST_F(ReplayControl, LanguageChangeShowsTheStoredSpeedAndPositionAndWritesNothing)
{
    QWidget parent;
    publish({{configuration(), QStringLiteral(R"({"speed_factor":5.0})")},
             {position("start_position"), 0},
             {position("end_position"), 20},
             {position("current_position"), 20}});
    const auto element = shown<PDReplayControl>(QStringLiteral("PDReplayControl"));
    // setParent() hides a widget, so from here on this test looks at indexes and texts and not at
    // visibility.
    element->setParent(&parent);
    auto *speed = child<QComboBox>(*element, QStringLiteral("cbReplaySpeed"));
    auto *bar = child<QProgressBar>(*element, QStringLiteral("pbReplayPosition"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return speed->currentIndex() == 5; }));
    // The watcher starts after the control shows the stored speed, so that the writes of the
    // preparation are not taken for writes of the language change.
    AttributeWatcher watcher(configuration());
    QEvent change(QEvent::LanguageChange);
    // sendEvent() returns after the event was handled, so the results can be checked without a
    // wait.
    QCoreApplication::sendEvent(element.get(), &change);
    EXPECT_EQ(speed->currentIndex(), 5);
    // A count of still 7 shows that a renewed list replaces the old entries and is not added to
    // them.
    EXPECT_EQ(speed->count(), 7);
    EXPECT_EQ(bar->text(), QStringLiteral("20s of 20s"));
    EXPECT_TRUE(watcher.writesBefore(configuration(), QStringLiteral("{}")).isEmpty());
    // The element leaves its Qt parent again, so that the smart pointer alone is left to delete
    // it.
    element->setParent(nullptr);
}

TEST_F(ReplayControl, StartStopButtonWritesAndFollowsActive)
{
    publish({{device({"active"}), false}});
    const auto element = shown<PDReplayControl>(QStringLiteral("PDReplayControl"));
    auto *button = child<QToolButton>(*element, QStringLiteral("btnStartStopReplay"));
    EXPECT_EQ(button->text(), QStringLiteral("Start replay"));
    button->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(device({"active"})).toBool(); }));
    // The caption is waited for separately: the written attribute and the display that follows it
    // need not change in the same step.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return button->text() == QStringLiteral("Stop replay"); }));
    // This time the change comes from outside the button, which has to follow it without a click.
    publish({{device({"active"}), false}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return !button->isChecked(); }));
    EXPECT_EQ(button->text(), QStringLiteral("Start replay"));
}

// A series of the test diagram: a real curve with its specification's identification.
class MarkerSeries : public Diagrams::Interfaces::SeriesInterface
{
public:
    // The identification becomes both the curve's title and the specification's identification.
    // The tests find a curve by the first, and code that holds only the series can read the
    // second.
    MarkerSeries(QwtPlot *plot, const QString &identification, const QVector<QPointF> &points)
        : curve(new QwtPlotCurve(identification))
        , specification(std::make_shared<Diagrams::Specification::SeriesSpecification>(
              identification, qMakePair(QwtPlot::xBottom, QwtPlot::yLeft),
              Diagrams::PixelFilterType(0), QPen(Qt::red), QwtPlotCurve::Dots,
              QwtPlotCurve::LegendNoAttribute,
              std::shared_ptr<const Diagrams::Specification::SeriesDataSpecification>(),
              Diagrams::Specification::SeriesSymbolSpecification(), Diagrams::CustomQwtPlotType(0),
              QMap<QString, QString>(), QMap<QString, QVariant>()))
    {
        curve->setSamples(points);
        curve->attach(plot);
    }
    // The curve is left alone here. The repository keeps the diagram until the fixture goes, when
    // the element, its plot and the attached curves are already deleted, and touching the pointer
    // then would be an access to freed memory.
    ~MarkerSeries() override = default;
    QwtPlotItem *getPlotItem() override { return curve; }
    bool refreshSeriesData(const Diagrams::QwtRegion &) override { return false; }
    int getXAxis() override { return QwtPlot::xBottom; }
    int getYAxis() override { return QwtPlot::yLeft; }
    void detach() override { curve->detach(); }
    QRectF boundingRect() override { return curve->boundingRect(); }
    // The specification is available under key 4, and other keys give an invalid QVariant. It is
    // stored as a pointer to const because QVariant goes by the exact type: a reader asking for
    // SeriesSpecificationConstPtr would get a null pointer from a variant holding the non-const
    // one.
    QVariant getSeriesAttribute(int key) override
    {
        return key == 4 ? QVariant::fromValue(
                              Diagrams::Specification::SeriesSpecificationConstPtr(specification))
                        : QVariant();
    }
    bool setSeriesAttribute(int, const QVariant &) override { return false; }

    // Owned by the plot once attached, as QwtPlot by default deletes its items with itself; valid
    // only as long as the plot lives.
    QwtPlotCurve *curve;
    std::shared_ptr<Diagrams::Specification::SeriesSpecification> specification;
};

// A diagram of two marker series and one other series over 0 to 10 s.
class MarkerDiagram : public Diagrams::Interfaces::DiagramInterface
{
public:
    // The plot becomes a child of the given widget, which deletes it. The diagram and its series
    // only point to it.
    explicit MarkerDiagram(QWidget *parent) : plot(new QwtPlot(parent))
    {
        // The time axis is in milliseconds, so 10000 stands for 10 s. Fixed scales keep the
        // markers' pixel positions independent of the data.
        plot->setAxisScale(QwtPlot::xBottom, 0.0, 10000.0);
        plot->setAxisScale(QwtPlot::yLeft, 0.0, 2.0);
        // QApplication drops a mouse move without a pressed button for a widget that has no mouse
        // tracking, so the events of hover() would not reach the canvas without this.
        plot->canvas()->setMouseTracking(true);
        // One point per series, 3000 ms apart and at half the axis height, so a hover over one of
        // them is far from the other two.
        series = {std::make_shared<MarkerSeries>(plot, QStringLiteral("Action"),
                                                 QVector<QPointF>{{2000.0, 1.0}}),
                  std::make_shared<MarkerSeries>(plot, QStringLiteral("Annotation"),
                                                 QVector<QPointF>{{5000.0, 1.0}}),
                  std::make_shared<MarkerSeries>(plot, QStringLiteral("Qiec"),
                                                 QVector<QPointF>{{8000.0, 1.0}})};
    }
    ~MarkerDiagram() override = default;
    // Items are matched by address. An item that is none of the three curves gives an empty
    // pointer, so callers can pass whatever item they find on the plot.
    Diagrams::Interfaces::SeriesInterfacePtr getSeriesByPlotItem(const QwtPlotItem *item) override
    {
        for (const auto &one : series) {
            if (one->curve == item)
                return one;
        }
        return {};
    }
    QString getTitle() override { return QString(); }
    const QWidget *getWidget() const override { return plot; }
    QWidget *getWidget() override { return plot; }
    void setSingleShotPlot(const bool &) override {}
    QwtPlot *getPlot() override { return plot; }
    // QwtPlot numbers its x and y axes in one enumeration, so a single number can be compared with
    // both. As the three series use the bottom and the left axis, either of these returns all of
    // them and another axis returns none.
    QList<Diagrams::Interfaces::SeriesInterfacePtr> getSeriesByAxis(const int &axis) override
    {
        QList<Diagrams::Interfaces::SeriesInterfacePtr> found;
        for (const auto &one : series) {
            if (one->getYAxis() == axis || one->getXAxis() == axis)
                found << one;
        }
        return found;
    }
    QRectF getSeriesBoundingRect() override { return {}; }
    QwtInterval getSeriesInterval(const QwtPlot::Axis &) override { return {}; }
    bool queryToolProviders(const int &, const QVariant &) override { return true; }
    bool handleElementRequest(const int &, const QVariant &) override { return false; }
    void replot() override { plot->replot(); }

    QwtPlot *plot;
    QList<std::shared_ptr<MarkerSeries>> series;
};

// The diagram module's repository as the test provides it: the overview specifications only.
class OverviewRepository : public Diagrams::Interfaces::DiagramRepositoryInterface
{
public:
    struct Request
    {
        QString specification;
        QString instance;
        QMap<QString, QString> placeholders;
    };
    // Keeps the arguments for the path checks and the diagram for access to its plot and curves.
    // Tests wait until the diagram is set before they go on, since the element may ask for it only
    // after it was shown.
    Diagrams::Interfaces::DiagramInterfacePtr
    createDiagram(QWidget *parent, const QString &specificationId, const QString &instanceId,
                  const QMap<QString, QString> &variables) override
    {
        requests.append({specificationId, instanceId, variables});
        // A further call replaces the diagram held here, so a test sees the latest one, while the
        // requests keep the full sequence.
        diagram = std::make_shared<MarkerDiagram>(parent);
        return diagram;
    }
    bool isSpecificationAvailable(const QString &specificationId) override
    {
        // Compares the ending only, which lets both "DrelmReplayOverviewDiagram" and
        // "DrelmUhfReplayOverviewDiagram" through.
        return specificationId.endsWith(QLatin1String("ReplayOverviewDiagram"));
    }
    QStringList getSpecificationIds() override { return {}; }
    Diagrams::Interfaces::DiagramSpecificationLoaderInterfacePtr getSpecificationLoader() override
    {
        return {};
    }

    QList<Request> requests;
    std::shared_ptr<MarkerDiagram> diagram;
};

// The element type of the highlight entry, which the application registers: a vector of doubles.
class HighlightVectorParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
public:
    // A null value is written as an empty vector and so reads back as one, which keeps the raw
    // data readable by convertFromRawData().
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override
    {
        QByteArray raw;
        QDataStream out(&raw, QIODevice::WriteOnly);
        out << (value ? value->value<QVector<double>>() : QVector<double>());
        return raw;
    }
    // Mirrors convertToRawData(): both streams use the default QDataStream version, and setting
    // another on one side alone could break the round trip.
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override
    {
        QDataStream in(raw);
        QVector<double> values;
        in >> values;
        return std::make_shared<QVariant>(QVariant::fromValue(values));
    }
};

// Sets up what the overview diagram needs around it: the parser for highlight elements and a
// diagram repository in the GUI context. Both are in place before a test creates its element.
class ReplayOverviewScreen : public PdScreen
{
protected:
    void SetUp() override
    {
        PdScreen::SetUp();
        Utilities::GetAppDataRepositoryInterface()
            ->getElementRegistrationInterface()
            ->registerDataElementType(Bramlet::AppData::Float, QStringLiteral("vector"),
                                      [] { return std::make_shared<HighlightVectorParser>(); });
        // Kept as a member and also published, so the element uses the very object whose requests
        // and diagram the tests inspect. The cast to the const interface pointer in the publish
        // call matters, as QVariant hands a value out by its exact type.
        repository = std::make_shared<OverviewRepository>();
        publish(
            {{TrastorTests::JoinPath(
                  context->getGuiContextByType(Shared::GuiContexts::Type(0)) +
                  QStringList{QStringLiteral("diagrams"), QStringLiteral("diagram_repository")}),
              QVariant::fromValue(
                  Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr(repository))}});
    }
    QString replay(const char *name) const
    {
        return channel({"replay", QString::fromLatin1(name)});
    }
    // Moves the mouse over the canvas point of the plot coordinates.
    static void hover(QwtPlot &plot, const QPointF &point)
    {
        // transform() gives canvas pixels, and the cast cuts them to whole ones. At 700 pixels for
        // 10000 ms a pixel covers more than 14 ms, so the cursor rarely stands exactly on a
        // marker's time.
        const QPoint at(int(plot.transform(QwtPlot::xBottom, point.x())),
                        int(plot.transform(QwtPlot::yLeft, point.y())));
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plot.canvas(), &move);
    }
    // The elements of the highlight entry of channel 1.
    static QList<QVector<double>> highlighted()
    {
        // A new monitor for each call finds the entry in its present state, including an entry
        // that was created since the last call.
        Utilities::DataEntryMonitor monitor;
        monitor.initializeEntryMonitor(QStringLiteral("pd_replay_highlight"),
                                       QStringLiteral("P1_#1"), nullptr);
        QList<QVector<double>> points;
        const auto entry = monitor.getEntry();
        // Without a highlight so far there may be no entry, which counts as an empty list, so
        // callers can poll from the start.
        if (!entry)
            return points;
        using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
        for (const auto &element : entry->getQueryInterface()->getDataElements(
                 Bramlet::AppData::AllElements, Query::PostProcessor(Query::PassThroughFilter()))) {
            const auto data = element->getQueryInterface()->getParsedData();
            // Elements without parsed data are left out of the result instead of being read
            // through a null pointer.
            if (data)
                points.append(data->value<QVector<double>>());
        }
        return points;
    }

    std::shared_ptr<OverviewRepository> repository;
};

TEST_F(ReplayOverviewScreen, DiagramGetsTheChannelPathsOfItsSpecification)
{
    // Set before the element is created: the screen is still asked for as
    // "DrelmReplayOverviewDiagram", but the requested specification must be the Uhf one.
    setUhf();
    const auto element =
        shown<PDReplayOverviewDiagram>(QStringLiteral("DrelmReplayOverviewDiagram"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !repository->requests.isEmpty(); }));
    const OverviewRepository::Request request = repository->requests.first();
    EXPECT_EQ(request.specification, QStringLiteral("DrelmUhfReplayOverviewDiagram"));
    EXPECT_EQ(request.instance, QStringLiteral("P1_#1"));
    EXPECT_EQ(request.placeholders.value("%CHANNELREFERENCE%"), QStringLiteral("1"));
    EXPECT_EQ(request.placeholders.value("%DEVICEREFERENCE%"), QStringLiteral("P1"));
    EXPECT_EQ(request.placeholders.value("%REPLAY_POSITION_VALUE_1%"), replay("replay_position_1"));
    EXPECT_EQ(request.placeholders.value("%REPLAY_POSITION_VALUE_2%"), replay("replay_position_2"));
    EXPECT_EQ(request.placeholders.value("%REPLAY_ACTIVE_LOCK_RULER%"), device({"active"}));
    EXPECT_EQ(request.placeholders.value("%CHANNEL_ENABLED_SHOW_RULER%"), channel({"enabled"}));
    EXPECT_EQ(request.placeholders.value("%PHASEBANDBASEPATH%"), replay("range_bands"));
    // The path contains the specification and the instance, so it has to follow the chosen
    // variant. Both marker kinds get the same maximum of the left axis for their height.
    const QString yValue = modules({"diagrams", "instances", "DrelmUhfReplayOverviewDiagram",
                                    "P1_#1", "axes", "left", "active_maximum"});
    EXPECT_EQ(request.placeholders.value("%REPLAY_ACTION_Y_VALUE_PATH%"), yValue);
    EXPECT_EQ(request.placeholders.value("%REPLAY_ANNOTATION_Y_VALUE_PATH%"), yValue);
    // The plot must be a descendant of the element, which shows that the element passed itself or
    // one of its children as the parent.
    EXPECT_EQ(element->findChild<QwtPlot *>(), repository->diagram->plot);
}

// The markers stand at a share of the charge axis: were they scaled with it, they would hold it
// at any height it once had, far above the charge curve.
TEST_F(ReplayOverviewScreen, OnlyTheChargeCurveScalesTheAxis)
{
    const auto element =
        shown<PDReplayOverviewDiagram>(QStringLiteral("DrelmReplayOverviewDiagram"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return repository->diagram != nullptr; }));
    // The curves are told apart by their titles, so the comparison does not depend on the order of
    // the series.
    QMap<QString, bool> scaled;
    for (const auto &one : repository->diagram->series)
        scaled.insert(one->curve->title().text(),
                      one->curve->testItemAttribute(QwtPlotItem::AutoScale));
    EXPECT_EQ(scaled, (QMap<QString, bool>{{QStringLiteral("Action"), false},
                                           {QStringLiteral("Annotation"), false},
                                           {QStringLiteral("Qiec"), true}}));
}

TEST_F(ReplayOverviewScreen, RulersSnapToWholeSecondsAndSetTheReplaySpan)
{
    publish({{replay("replay_position_1"), 0.0}, {replay("replay_position_2"), 0.0}});
    const auto element =
        shown<PDReplayOverviewDiagram>(QStringLiteral("DrelmReplayOverviewDiagram"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return repository->diagram != nullptr; }));
    // Snapping rounds down to whole seconds: 12345.6 becomes 12000, and -500 becomes -1000, where
    // merely cutting off the fraction would give 0. The smaller ruler gives the start and the
    // larger the end, whichever is the first. A ruler already on a whole second, 3000, is not
    // written again.
    const struct
    {
        const char *name;
        double first;
        double second;
        int start;
        int end;
        QVariantList firstWrites;
    } rows[] = {{"first right of second", 12345.6, 3000.0, 3, 12, {12345.6, 12000.0}},
                {"first left of second", 3000.0, 12345.6, 3, 12, {3000.0}},
                {"negative", -500.0, 2000.0, -1, 2, {-500.0, -1000.0}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The second ruler is placed before the watchers start, so that the recorded writes of the
        // first ruler begin with the value published below.
        publish({{replay("replay_position_2"), row.second}});
        AttributeWatcher first(replay("replay_position_1"));
        AttributeWatcher start(replay("start_position"));
        publish({{replay("replay_position_1"), row.first}});
        // Each run writes the start; the run that the snap causes writes it again and stops.
        const int runs = row.firstWrites.size();
        // The end position alone would not do: the first two rows both end at 12, so the second
        // would pass before anything had run. The counted writes show that this row was really
        // handled.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return first.values().size() >= runs && start.values().size() >= runs &&
                   TrastorTests::ReadAttribute(replay("end_position")).toInt() == row.end;
        }));
        EXPECT_EQ(first.values(), row.firstWrites);
        EXPECT_EQ(TrastorTests::ReadAttribute(replay("start_position")).toInt(), row.start);
        // A new span also takes the current position back to its start.
        EXPECT_EQ(TrastorTests::ReadAttribute(replay("current_position")).toInt(), row.start);
        EXPECT_EQ(TrastorTests::ReadAttribute(replay("end_position")).toInt(), row.end);
    }

    // The band runs from the replay start to the current position. The last row's snap may
    // still run once more and write its own start and current position over these: they are
    // written again until they stay.
    publish({{replay("start_position"), 7}, {replay("current_position"), 9}});
    EXPECT_TRUE(Testing::WaitUntil([&] {
        if (TrastorTests::ReadAttribute(replay("start_position")).toInt() != 7 ||
            TrastorTests::ReadAttribute(replay("current_position")).toInt() != 9)
            publish({{replay("start_position"), 7}, {replay("current_position"), 9}});
        const auto band = [this](const char *ruler) {
            return TrastorTests::ReadAttribute(
                       channel({"replay", "range_bands", "replay_position", ruler}))
                .toDouble();
        };
        // Positions are in seconds and the rulers in milliseconds, so 7 and 9 become 7000 and
        // 9000.
        return band("first_ruler_pos") == 7000.0 && band("second_ruler_pos") == 9000.0;
    }));
    screenshot(*element, QStringLiteral("PDReplayOverviewDiagram"));
}

TEST_F(ReplayOverviewScreen, HoverOverAMarkerReportsItsTimeAndHighlightsIt)
{
    const auto element =
        shown<PDReplayOverviewDiagram>(QStringLiteral("DrelmReplayOverviewDiagram"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return repository->diagram != nullptr; }));
    QwtPlot &plot = *repository->diagram->plot;
    // The mapping from times to pixels depends on the plot's size. Size and scales are settled
    // here, before hover() computes positions from them.
    plot.resize(700, 200);
    plot.replot();
    QSignalSpy actions(element.get(), &PDReplayOverviewDiagram::overviewActionInfoAvailable);
    QSignalSpy annotations(element.get(),
                           &PDReplayOverviewDiagram::overviewAnnotationInfoAvailable);

    // The first point lies on a series that is not a marker and the second on an empty spot;
    // neither may be reported.
    hover(plot, {8000.0, 1.0});
    hover(plot, {500.0, 0.2});
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(annotations.isEmpty());
    hover(plot, {2000.0, 1.0});
    ASSERT_EQ(actions.size(), 1);
    // The reported time is the sample's own 2000 and not the time under the cursor, which the
    // pixel grid shifts.
    EXPECT_DOUBLE_EQ(actions.at(0).at(0).toDouble(), 2000.0);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return highlighted() == QList<QVector<double>>{QVector<double>{2000.0, 1.0}};
    }));
    hover(plot, {5000.0, 1.0});
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_DOUBLE_EQ(annotations.at(0).at(0).toDouble(), 5000.0);
    // The list holds the new point alone, so a highlight has to replace the previous one and not
    // be added to it.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return highlighted() == QList<QVector<double>>{QVector<double>{5000.0, 1.0}};
    }));
}

// A recording's replay entries of channel 1 of device P1.
class RecordedEntries
{
public:
    // Appends the value to the entry of its class, made on first use.
    template<typename Entry> void append(const Entry &value, const quint64 &timeStamp)
    {
        // operator[] inserts a null pointer for a new category, and the reference lets the created
        // entry be stored in the map directly. Later values of the same class then reuse it.
        auto &entry = m_entries[Entry::Category()];
        if (!entry) {
            entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
                Entry::Category(), Bramlet::AppData::Custom,
                Entry::Category() + QStringLiteral("_") + Entry::Version(), m_name, QString(),
                Bramlet::AppData::Volatile, 0);
        }
        ASSERT_TRUE(entry);
        // The number of elements before the append is the reference for the wait below, which
        // keeps a test from showing its widget before the value has arrived.
        const quint64 before =
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements);
        // The value is copied into a shared pointer of its own, so the caller may change or drop
        // its object afterwards.
        entry->getManipulationInterface()->appendDataElement(
            timeStamp, Bramlet::AppData::parsed,
            QVariant::fromValue(std::make_shared<Entry>(value)), Bramlet::Notification::PostCreate);
        // ASSERT leaves only this function: on a timeout the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return entry->getQueryInterface()->getNumberOfDataElements(
                       Bramlet::AppData::AllElements) > before;
        }));
    }
    explicit RecordedEntries(const QString &name) : m_name(name) {}

private:
    QString m_name;
    QMap<QString, std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> m_entries;
};

// Builds an action from a path and two values. An invalid QVariant as the old value stands for a
// change with no known earlier value.
CommonDRELM::Entries::Recording::PdReplayActionV1
Action(const QString &path, const QVariant &oldValue, const QVariant &newValue)
{
    CommonDRELM::Entries::Recording::PdReplayActionV1 action;
    action.set(QStringLiteral("Path"), path);
    action.set(QStringLiteral("OldValue"), oldValue);
    action.set(QStringLiteral("NewValue"), newValue);
    return action;
}

class MarkerInformation : public PdScreen
{
protected:
    void SetUp() override
    {
        PdScreen::SetUp();
        // The entries are named by device and channel; each test has a device of its own.
        deviceName = Testing::UniqueName(QStringLiteral("R"));
        entries = std::make_unique<RecordedEntries>(deviceName + QStringLiteral("_#1"));
    }
    // The device and channel options have to match the name of the entries made in SetUp(). The
    // fixed size matters to the annotation test, whose expected preview height depends on it.
    std::unique_ptr<PDReplayOverviewInfoWidget> shownWidget()
    {
        Shared::Layout::Orientation options = TrastorTests::OrientationWithOptions(
            {{"device_identification", deviceName}, {"channel_index", "1"}});
        auto widget = std::make_unique<PDReplayOverviewInfoWidget>(context, options);
        widget->resize(320, 300);
        widget->show();
        return widget;
    }
    static QString text(const QWidget &widget, const char *name)
    {
        return child<QLabel>(widget, QString::fromLatin1(name))->text();
    }

    QString deviceName;
    std::unique_ptr<RecordedEntries> entries;
};

TEST_F(MarkerInformation, ActionsAtTheMarkerTimeAreShownOneByOne)
{
    const QString attenuator = channel({"attenuator_index"});
    // Marker times count from the earliest entry, here 1000. The three actions at 2235 thus stand
    // at 1235 and the last one at 2000.
    entries->append(Action(attenuator, 1, 1), 1000);
    entries->append(Action(attenuator, 2, 3), 2235);
    entries->append(Action(channel({"autorange_mode"}), QVariant(), QStringLiteral("semi")), 2235);
    entries->append(Action(channel({"filter"}), false, true), 2235);
    entries->append(Action(channel({"unknown"}), 1, 2), 3000);
    const auto widget = shownWidget();
    auto *pages = child<QStackedWidget>(*widget, QStringLiteral("swOverviewInfo"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageEmpty"));

    // 1234.5 has to find the actions at 2235 - 1000 = 1235, so a difference of half a millisecond
    // is tolerated. The display shows whole seconds.
    widget->onOverviewActionInfoAvailable(1234.5);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageAction"));
    EXPECT_EQ(text(*widget, "labelActionTimeStampValue"), QStringLiteral("01 s"));
    auto *previous = child<QToolButton>(*widget, QStringLiteral("btnPreviousAction"));
    auto *next = child<QToolButton>(*widget, QStringLiteral("btnNextAction"));
    screenshot(*widget, QStringLiteral("PDReplayOverviewInfoWidget"));
    // Actions of one time come in no defined order: each is shown once, in some position.
    QStringList shownActions;
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(text(*widget, "lblActionSelection"), QStringLiteral("%1 of 3").arg(index));
        EXPECT_EQ(previous->isEnabled(), index > 1);
        EXPECT_EQ(next->isEnabled(), index < 3);
        // The old value's label is hidden for an action without one, and its text may then be left
        // over from another action, so visibility decides whether it is read.
        const bool oldShown =
            child<QLabel>(*widget, QStringLiteral("labelOldValueValue"))->isVisible();
        shownActions.append(text(*widget, "labelPathValue") + ": " +
                            (oldShown ? text(*widget, "labelOldValueValue") : "-") + " > " +
                            text(*widget, "labelNewValueValue"));
        if (index < 3)
            next->click();
    }
    // Sorting takes the undefined order out of the comparison, while the list still fails if an
    // action is missing or appears twice.
    shownActions.sort();
    EXPECT_EQ(shownActions, (QStringList{QStringLiteral("Attenuator: Index #2 > Index #3"),
                                         QStringLiteral("Autorange mode: - > Semi automatic auto "
                                                        "ranging"),
                                         QStringLiteral("Filter: Disabled > Enabled")}));
    previous->click();
    EXPECT_EQ(text(*widget, "lblActionSelection"), QStringLiteral("2 of 3"));

    // A property outside the table shows the empty page.
    widget->onOverviewActionInfoAvailable(2000.0);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageEmpty"));

    // A single action hides the navigator.
    widget->onOverviewActionInfoAvailable(-0.5);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageAction"));
    EXPECT_FALSE(child<QWidget>(*widget, QStringLiteral("wActionNavigator"))->isVisible());
    EXPECT_EQ(text(*widget, "labelOldValueValue"), QStringLiteral("Index #1"));

    // A time without actions changes nothing.
    Testing::LogCapture log;
    // 99 would mean an action at 1099, and there is none. The widget logs this and keeps the
    // action it showed before.
    widget->onOverviewActionInfoAvailable(99.0);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "PDReplayOverviewInfoWidget::onOverviewActionInfoAvailable() retrieved invalid data")));
    EXPECT_EQ(text(*widget, "labelOldValueValue"), QStringLiteral("Index #1"));
}

TEST_F(MarkerInformation, AnnotationShowsItsPreviewAtTheHeightOfThePanel)
{
    // Twice as high as wide, so a preview that loses the aspect ratio is noticed. Scaled to a
    // height of 250, a quarter of 1000, the width becomes 500 / 4 = 125.
    QImage image(500, 1000, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    CommonDRELM::Entries::Recording::PdReplayAnnotationV1 annotation;
    annotation.set(QStringLiteral("Value"), image);
    entries->append(annotation, 5000);
    entries->append(annotation, 67000);
    const auto widget = shownWidget();
    // 67000 - 5000 = 62000 ms, shown as 1 minute and 2 seconds. The annotation at 5000 is there to
    // set the zero point.
    widget->onOverviewAnnotationInfoAvailable(62000.0);
    auto *pages = child<QStackedWidget>(*widget, QStringLiteral("swOverviewInfo"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageAnnotation"));
    EXPECT_EQ(text(*widget, "labelAnnotationTimeStampValue"), QStringLiteral("01 m 02 s"));
    const QPixmap preview =
        child<QLabel>(*widget, QStringLiteral("lblPatternPreview"))->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(preview.size(), QSize(125, 250));
}

TEST_F(MarkerInformation, OverviewShowsTheHeaderOfItsDeviceAndResetsTheSpan)
{
    const QString instance = Testing::UniqueName(QStringLiteral("{instance}"));
    // The header entry is named by the instance and not by the device, so this attribute is what
    // leads from the device to its headers.
    publish({{modules({"pd", "devices", deviceName, "instance_identification"}), instance}});
    RecordedEntries headers(instance + QStringLiteral("pd_replay_header"));
    // Two headers with the same time stamp share the entry and differ in the serial number, which
    // the overview gets as an option.
    for (const char *serial : {"OTHER", "SN-7"}) {
        CommonDRELM::Entries::Recording::PdReplayHeaderV2 header;
        header.set(QStringLiteral("Device_SerialNumber"), QString::fromLatin1(serial));
        header.set(QStringLiteral("DateTime"), QDateTime(QDate(2024, 3, 14), QTime(9, 26)));
        // In seconds: 3725 = 1 * 3600 + 2 * 60 + 5, shown as 01h 02m 05s.
        header.set(QStringLiteral("File_Duration"), 3725);
        header.set(QStringLiteral("Description"), QStringLiteral("joint 4"));
        header.set(QStringLiteral("Device_ProductName"), QStringLiteral("PD unit"));
        headers.append(header, 1000);
    }
    // The base fixture's channel() does not know this test's own device name, so the paths are
    // built here.
    const auto path = [this](const char *name) {
        return modules(
            {"pd", "devices", deviceName, "channels", "1", "replay", QString::fromLatin1(name)});
    };
    // The start lies after the end on purpose; the label is expected to name the smaller value
    // first, "3s to 5s".
    publish({{path("start_position"), 5},
             {path("end_position"), 3},
             {modules({"pd", "devices", deviceName, "active"}), false}});

    auto overview = std::make_unique<PDReplayOverview>(
        context, TrastorTests::OrientationWithOptions({{"device_identification", deviceName},
                                                       {"serial_number", "SN-7"},
                                                       {"channel_index", "1"}}));
    overview->resize(875, 249);
    overview->show();
    EXPECT_EQ(text(*overview, "labelDuration"), QStringLiteral("Duration: 01h 02m 05s"));
    EXPECT_EQ(text(*overview, "labelDescription"), QStringLiteral("Description: joint 4"));
    EXPECT_TRUE(child<QLabel>(*overview, QStringLiteral("labelReplayInformationCaption"))
                    ->toolTip()
                    .startsWith(QStringLiteral("Product name: PD unit\n")));
    EXPECT_EQ(text(*overview, "labelReplaySpan"), QStringLiteral("Replay duration: 3s to 5s"));
    EXPECT_TRUE(overview->findChild<PDReplayOverviewDiagram *>());
    EXPECT_TRUE(overview->findChild<PDReplayOverviewInfoWidget *>());
    screenshot(*overview, QStringLiteral("PDReplayOverview"));

    auto *reset = child<QPushButton>(*overview, QStringLiteral("btnResetDuration"));
    EXPECT_TRUE(reset->isVisible());
    reset->click();
    // The reset spans the whole recording in the rulers' unit: from 0 to 3725 s * 1000 = 3725000
    // ms.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(path("replay_position_2")).toInt() == 3725000; }));
    EXPECT_EQ(TrastorTests::ReadAttribute(path("replay_position_1")).toInt(), 0);

    // Start and end both at 0 make an empty span, and the device becomes active in the same step.
    publish({{path("start_position"), 0},
             {path("end_position"), 0},
             {modules({"pd", "devices", deviceName, "active"}), true}});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return text(*overview, "labelReplaySpan") == QStringLiteral("No data recorded"); }));
    EXPECT_FALSE(reset->isVisible());
    // Waited for separately from the label, as the change of the active state may reach the
    // overview later than the positions.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !reset->isEnabled(); }));
}

} // namespace
} // namespace PdScreenTests
