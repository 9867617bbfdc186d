/*
 * Drives the last stages of a road test on a measurement file: finishing the test through the
 * program's own buttons and dialogs, then checking what the file on disk holds. The check copies
 * the file into a temporary home and has the program list and analyse it there, so the original
 * stays untouched by those runs. Steps report through strings, where an empty one means success
 * and any other text is the failure.
 */
#include "RoadFileStages.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>

namespace SuiteRoadTests {

QString RoadFile::measurementFile() const
{
    // The search covers the whole home and takes the first match, in no promised order, so the
    // result is definite only while the home holds a single .tdac file.
    QDirIterator files(m_home.path(), {QStringLiteral("*.tdac")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

QStringList RoadFile::sideFiles() const
{
    // The "?*" needs at least one character after the full name, so "a.tdac-wal" matches and
    // "a.tdac" itself does not.
    const QFileInfo file(measurementFile());
    return file.dir().entryList({file.fileName() + QStringLiteral("?*")}, QDir::Files);
}

QString RoadFile::finishTest(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("finish");
    const QString button = Named(QStringLiteral("btnAutomaticTestStartStop"));
    QString failure = road.click(stage, button);
    // A copy, so the two closing dialogs are answered here without changing the shared table.
    QMap<QString, QString> answers = cTestDialogs;
    answers.insert(QStringLiteral("Measurement finished"), QStringLiteral("Finished"));
    answers.insert(QStringLiteral("Information"), QStringLiteral("OK"));
    if (failure.isEmpty())
        failure = road.answerUntil(
            stage, answers, [&] { return program.text(button) != QLatin1String("Finish Test"); },
            cEndMs, nullptr);
    return failure;
}

QString RoadFile::listTests(RoadProgram &program, QStringList *tests)
{
    Road road(program);
    const QString stage = QStringLiteral("test list");
    QString file;
    QString failure = road.findMeasurementFile(stage, &file);
    if (!failure.isEmpty())
        return failure;
    failure = road.pick(stage, Named(QStringLiteral("lwFiles")), file);
    if (!failure.isEmpty())
        return failure;
    // Each poll overwrites the caller's list, so after the wait it holds the last reading, and an
    // empty list means the time ran out.
    Testing::WaitUntil(
        [&] {
            *tests = program.rows(Named(QStringLiteral("lwTestsFoundInFile")));
            return !tests->isEmpty();
        },
        cScreenMs);
    return tests->isEmpty() ? road.stop(stage, QStringLiteral("no test listed in ") + file)
                            : QString();
}

int RoadFile::listedShots(const QStringList &tests)
{
    int shots = 0;
    const QRegularExpression count(QStringLiteral(" with (\\d+) shots?$"));
    // A row without the suffix captures nothing and adds 0; rows ending in " with 12 shots" and "
    // with 1 shot" give 13.
    for (const QString &test : tests)
        shots += count.match(test).captured(1).toInt();
    return shots;
}

// The result has three entries in fixed order: file, -wal, -shm. One that can't be opened becomes
// an empty array, so positions never shift. Without the empty-name test, a bare "-wal" would be
// looked up in the working directory.
QList<QByteArray> RoadFile::crashLeftBytes() const
{
    const QString file = measurementFile();
    QList<QByteArray> bytes;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile part(file + suffix);
        bytes << (!file.isEmpty() && part.open(QIODevice::ReadOnly) ? part.readAll()
                                                                    : QByteArray());
    }
    return bytes;
}

QString RoadFile::checkCopyAlone(int reported, QStringList *tests, CopyKind kind)
{
    const QString file = measurementFile();
    if (file.isEmpty())
        return QStringLiteral("no measurement file in ") + m_home.path();
    const QStringList beside = sideFiles();
    // The file alone, where a fresh home's program finds it.
    QTemporaryDir elsewhere;
    const QString copyFolder =
        elsewhere.path() + QStringLiteral("/Documents/Ulvo/DAC Measurements/Copy");
    const QString copy = copyFolder + QLatin1Char('/') + QFileInfo(file).fileName();
    const QString log = QStringLiteral("-wal");
    // With WithLog a missing log fails the copy, and so the whole check.
    if (!QDir().mkpath(copyFolder) || !QFile::copy(file, copy) ||
        (kind == WithLog && !QFile::copy(file + log, copy + log)))
        return QStringLiteral("the measurement file could not be copied to ") + copyFolder;
    QStringList faults;
    // Two runs of the program on the copy: each lists its tests, the same in both, and analyses
    // the first in depth, each shot against what the live view showed.
    QStringList listed;
    for (const QString &run : {QStringLiteral("copy"), QStringLiteral("copy-again")}) {
        RoadProgram copy(elsewhere.path(), m_output, run);
        if (!copy.waitForReady(cStartMs))
            return QStringLiteral("the program on the copy did not start") + copy.describe();
        QStringList tests;
        faults << listTests(copy, &tests);
        // The first non-empty list becomes the reference, so a run that lists nothing is reported
        // by listTests, not as a difference.
        if (listed.isEmpty())
            listed = tests;
        else if (tests != listed)
            faults << QStringLiteral("the tests are listed \"%1\" in one run, \"%2\" in the next")
                          .arg(listed.join(QStringLiteral("; ")), tests.join(QStringLiteral("; ")));
        // Reset for each run; only the first test's shots count here, and an empty list gives 0.
        m_analysed.clear();
        m_lastShot = listedShots(tests.mid(0, 1));
        // The last entry is this run's listing or comparison result, so analysis is skipped once
        // either failed.
        if (faults.last().isEmpty())
            faults << analyse(copy);
        closeProgram(copy);
    }
    // What the copy holds is counted even where the analysis finds nothing in it.
    const int held = listedShots(listed);
    std::printf("road file: %d of %d shots in the %s, %d side files\n", held, reported,
                kind == FileAlone ? "closed .tdac alone" : ".tdac with its log",
                int(beside.size()));
    std::printf("road file tests: %s\n", qPrintable(listed.join(QStringLiteral("; "))));
    std::fflush(stdout);
    // Only a shortfall is a fault: 10 held of 12 reported fails, 13 of 12 passes.
    if (held < reported)
        faults << QStringLiteral("the copy holds %1 of the %2 shots reported stored")
                      .arg(held)
                      .arg(reported);
    if (kind == FileAlone && !beside.isEmpty())
        faults << QStringLiteral("left beside the closed file: ") +
                      beside.join(QStringLiteral(", "));
    if (tests)
        *tests = listed;
    // Successful steps left empty strings, which would otherwise join into stray separators and
    // make a clean result look like a failure.
    faults.removeAll(QString());
    return faults.join(QStringLiteral("; "));
}

} // namespace SuiteRoadTests
