#pragma once

// The processes of the road: the program as scripts/run starts it, with the driver preloaded
// (RoadDriver.cpp), in a home folder of its own; and the DAC test set it talks to, the fake in a
// process of its own unless SUITE_ROAD_DEVICE_URL names another.
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace SuiteRoad {

// A child process that speaks in lines on its standard output, in a process group of its own.
class RoadChild
{
public:
    RoadChild() = default;
    RoadChild(const RoadChild &) = delete;
    RoadChild &operator=(const RoadChild &) = delete;
    ~RoadChild();

    // The standard error goes to the file, the lines read to the transcript file (each after the
    // milliseconds since the start).
    void start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment, const QString &errorFile,
               const QString &transcriptFile);
    bool running() const;
    // The first line from the index on that matches; false when none came within the time or
    // the process ended. The index moves past the line.
    bool waitForLine(int &from, const std::function<bool(const QString &)> &match, int timeoutMs,
                     QString *line = nullptr);
    // The number of lines read so far: where a later wait begins.
    int mark();
    void send(const QString &line);
    // Waits for the end; the exit code, -1 for a crash or no end in time.
    int finish(int timeoutMs);
    void kill();
    QStringList lines() const { return m_lines; }
    qint64 processId() const { return m_process.processId(); }

private:
    void readLines();

    QProcess m_process;
    QStringList m_lines;
    QFile m_transcript;
    QElapsedTimer m_clock;
};

// Until the process has used less than 5 % of a core over a second and its resident size has
// stopped changing, its work ended (events are processed meanwhile); false after the bound, or
// once the process or its resident size cannot be read.
bool RoadProgramSettled(qint64 process, int boundMs);

// One widget as the driver reports it.
struct RoadWidget
{
    QString className;
    QString name;
    QString text;
};

// One item of a plot as the driver reports it: its data's count and bounding rect.
struct RoadPlotItem
{
    QString className;
    QString title;
    int points = 0;
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
};

// A plot's visible items and the intervals of its shown axes ("left", "bottom", ...).
struct RoadPlot
{
    bool shown = false;
    QList<RoadPlotItem> items;
    QMap<QString, QPair<double, double>> axes;
    QMap<QString, QString> axisTitles;
    // The labels of each axis's major ticks, as drawn.
    QMap<QString, QStringList> axisLabels;
};

// The program with the driver. Every wait is bounded; a command answers within CommandMs.
class RoadProgram
{
public:
    static constexpr int CommandMs = 20000;

    // Home is the folder that stands for the operator's home (HOME, XDG folders, TMPDIR);
    // output the folder for screenshots and the program's log (<log>.log).
    RoadProgram(const QString &home, const QString &output, const QString &log);

    bool waitForReady(int timeoutMs);
    // A driver command (fields joined by tabs); its lines up to and with its last, or an empty
    // list when it did not answer in time.
    QStringList command(const QStringList &fields);
    // Whether the command answered "ok".
    bool act(const QStringList &fields, QString *failure = nullptr);
    // The widget's text, or a null text when there is no such widget.
    QString text(const QString &widget);
    QList<RoadWidget> widgets();
    // The rows of an item view, columns joined by " | ".
    QStringList rows(const QString &widget);
    // The items and axes of the plot that is (or is the first below) the widget.
    RoadPlot plot(const QString &widget);
    // Polls the widget's text until the predicate holds; false when it did not in time.
    bool waitForText(const QString &widget, const std::function<bool(const QString &)> &match,
                     int timeoutMs, QString *last = nullptr);
    bool waitForWidget(const QString &widget, int timeoutMs);
    // Polls the visible widgets until one matches.
    bool waitForAnyWidget(const std::function<bool(const RoadWidget &)> &match, int timeoutMs,
                          RoadWidget *found = nullptr);
    // The main window (or the dialog over it) to <output>/<name>.png.
    bool screenshot(const QString &name);
    // The visible widgets, one a line, and the end of the program's log: for failure texts.
    QString describe();
    QString logTail(int lines = 40) const;
    QString logPath() const { return m_logPath; }
    RoadChild &child() { return m_child; }

private:
    RoadChild m_child;
    QString m_output;
    QString m_logPath;
    int m_cursor = 0;
};

// The DAC test set of the road.
class RoadDevice
{
public:
    // The fake on a free port (high voltage on, shots of the frequency, its TDR pulse reflected
    // by the end of a cable of the length in m at the velocity in m/µs, its partial discharges
    // at the location in m on it), or none when SUITE_ROAD_DEVICE_URL names a test set. A serial
    // number given is the fake's, its output files named after it; without one it reports its
    // own.
    RoadDevice(const QString &output, double frequencyHz, double cableLength, double cableVelocity,
               double pdLocation, const QString &serial = QString());

    bool started(QString *failure);
    bool isFake() const { return m_fake != nullptr; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    QString url() const;
    double frequencyHz() const { return m_frequencyHz; }
    // The fake only: a line of its output from the index on.
    bool waitForLine(int &from, const std::function<bool(const QString &)> &match, int timeoutMs);
    int mark();
    void send(const QString &line);
    RoadChild *fake() { return m_fake.get(); }

private:
    std::unique_ptr<RoadChild> m_fake;
    QString m_host;
    quint16 m_port = 0;
    double m_frequencyHz;
    QString m_failure;
};

// The folder of this executable's output: test-output/SuiteRoadTests/<name>.
QString OutputFolder(const QString &name);

} // namespace SuiteRoad
