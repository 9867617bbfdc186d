#pragma once

// The road's stages around the measurement file the operator hands over: the file the program
// let go of, copied alone where a fresh home's program finds it, and what that program's analysis
// shows of it.
#include "RoadStages.h"

namespace SuiteRoadTests {

class RoadFile : public SuiteRoad
{
protected:
    // The measurement file below the home's data folder; empty when there is none.
    QString measurementFile() const;

    // The files the program left beside the measurement file (its log, its shared memory).
    QStringList sideFiles() const;

    // Finishes the running test with Finish Test, as the operator does between two shots.
    QString finishTest(RoadProgram &program);

    // The test list of the measurement file in the analysis' test browser, as the operator
    // finds the file below the data folder: one text a test.
    QString listTests(RoadProgram &program, QStringList *tests);

    // The shots the test list counts, over all of its tests.
    static int listedShots(const QStringList &tests);

    // The bytes of the measurement file, its log and its shared memory (empty for a file that
    // is not there).
    QList<QByteArray> crashLeftBytes() const;

    enum CopyKind { FileAlone, WithLog };
    // The measurement file alone (or with the log a killed writer left beside it), copied into a
    // fresh home, analysed by the program there and listed again in a second run: prints "road
    // file: <n> of <m> shots in the closed .tdac alone, <k> side files" ("in the .tdac with its
    // log" for a copy with its log; n the shots the copy's tests hold) and fails unless the copy
    // holds every one of the shots reported stored, nothing lies beside a file copied alone and
    // both runs number the tests alike. The test list goes to tests.
    QString checkCopyAlone(int reported, QStringList *tests = nullptr, CopyKind kind = FileAlone);
};

} // namespace SuiteRoadTests
