// The built-in sequences of a device: every resource is a container or sequence file that the
// measurement logic can run once its placeholders are filled, naming only step types that exist
// and steps of its own sequence.
#include "StepTypeTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace PellwickStepTypeTests {
namespace {

// Loads the sequence templates from the Qt resources, puts sample values in place of the
// placeholders and checks the resulting JSON as data, without running a sequence. Resource reads
// the bytes, Filled turns them into an object, and CheckSequence walks the steps of one sequence
// and appends the names it calls to a list the caller owns. The first test resolves those names
// only after the last file, since a sequence may call one that is listed later. The other two
// tests pin down the main loop's step graph and the shot sequences. A resource that cannot be
// opened reads as empty bytes, which Filled reports as a parse error.
QByteArray Resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The placeholders are replaced in the text before parsing, because a template may hold one
// outside quotes and is no valid JSON until then. A parse error is recorded without ending the
// test, and the caller gets an empty object.
QJsonObject Filled(const QString &path)
{
    QString text = QString::fromUtf8(Resource(path));
    text.replace(QStringLiteral("%DEVICE_PATH%"), QStringLiteral("modules/dac/devices/7"))
        .replace(QStringLiteral("%SERIAL_NUMBER%"), QStringLiteral("7"))
        .replace(QStringLiteral("%KEEP_ALIVE_TIMEOUT%"), QStringLiteral("100"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << path.toStdString() << ": " << error.errorString().toStdString();
    return document.object();
}

// Checks one sequence: its start, successors and step types; the names of the sequences it
// calls are collected.
void CheckSequence(const QString &where, const QJsonObject &sequence, QStringList &called)
{
    SCOPED_TRACE(where.toStdString());
    const QJsonObject steps = sequence.value("steps").toObject();
    // A missing sequence also ends here, because an absent key reads as an empty object. The
    // assertion leaves only this function, so the caller goes on with its next sequence.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_TRUE(steps.contains(sequence.value("startingStep").toString()));
    EXPECT_TRUE(sequence.value("variables").toObject().contains("device_path"));
    // These four are accepted by name alone; any other type name has to be one that CreateStepType
    // can make.
    const QStringList builtIn{"fennick.call", "fennick.wait", "fennick.dummy", "fennick.parallel"};
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        SCOPED_TRACE(step.key().toStdString());
        const QJsonObject definition = step.value().toObject();
        const QString typeName = definition.value("typeName").toString();
        if (!builtIn.contains(typeName)) {
            EXPECT_TRUE(CreateStepType(typeName)) << "unknown step type " << typeName.toStdString();
        }
        // A step without successors gives an empty object and passes, so a sequence may end at it.
        const QJsonObject next = definition.value("nextSteps").toObject();
        for (auto target = next.begin(); target != next.end(); ++target)
            EXPECT_TRUE(steps.contains(target.value().toString()))
                << target.key().toStdString() << " leads to no step";
        const QJsonObject parameters = definition.value("typeParameters").toObject();
        if (typeName == QLatin1String("fennick.call"))
            called << parameters.value("sequenceName").toString();
        // Any step type may carry branches here; without the key the loop has nothing to visit.
        for (const QJsonValue &branch : parameters.value("sequences").toObject())
            called << branch.toObject().value("sequenceName").toString();
    }
}

TEST(BuiltInSequences, ContainersAndSequenceFilesNameExistingStepsAndStepTypes)
{
    // Has to come first, as CheckSequence creates step types by name.
    ASSERT_TRUE(StepTypesRegistered());
    const struct
    {
        const char *resource;
        const char *name;
        const char *sequence;
    } containers[] = {
        {":/Sequences/KeepAlive.sequence.template", "DAC Keep Alive", "keep_alive"},
        {":/Sequences/RetrieveData.sequence.template", "Retrieve raw data sequence",
         "retrieve_data"},
        {":/Sequences/TestConfiguration.sequence.template", "Test configuration sequence",
         "test_configuration_check"},
    };
    for (const auto &container : containers) {
        const QJsonObject object = Filled(QString::fromUtf8(container.resource));
        EXPECT_EQ(object.value("name").toString().toStdString(), container.name);
        QStringList called;
        CheckSequence(QString::fromUtf8(container.resource),
                      object.value("sequences").toObject().value(container.sequence).toObject(),
                      called);
        // A container is checked by itself, with no list of files in which a called name could be
        // looked up.
        EXPECT_TRUE(called.isEmpty());
    }
    // The unfilled template must not parse, which shows that the placeholder stands outside
    // quotes. Inside quotes it would parse, and filling it would give the text "100" instead of
    // the number 100.
    EXPECT_TRUE(
        QJsonDocument::fromJson(Resource(":/Sequences/KeepAlive.sequence.template")).isNull())
        << "the keep-alive interval is filled in as a number";

    const QJsonObject global = Filled(":/Sequences/GlobalSequence.sequence.template");
    EXPECT_EQ(global.value("name").toString(), QStringLiteral("DAC Global Sequence"));
    const QJsonObject files = global.value("sequence-files").toObject();
    // Adding or removing a sequence file means changing this count too.
    EXPECT_EQ(files.size(), 11);
    ASSERT_TRUE(files.contains(global.value("startingSequence").toString()));
    QStringList called;
    for (auto file = files.begin(); file != files.end(); ++file) {
        // The values of the list are resource paths, while its keys are the names that calls use.
        const QJsonObject sequence = Filled(file.value().toString());
        CheckSequence(file.key(), sequence, called);
        EXPECT_TRUE(sequence.value("variables").toObject().contains("serial_number"));
    }
    for (const QString &name : called)
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
}

TEST(BuiltInSequences, MainLoopDispatchesTheEightModesAndStopsTheDeviceAfterEach)
{
    const QJsonObject steps =
        Filled(":/Sequences/References/MainLoop.sequence-file").value("steps").toObject();
    const QJsonObject dispatch = steps.value("check_dac_mode_change").toObject();
    const QJsonObject next = dispatch.value("nextSteps").toObject();
    EXPECT_EQ(next.value("*").toString(), QStringLiteral("exit"));
    // Eight modes and the "*" entry make nine.
    EXPECT_EQ(next.size(), 9);
    for (auto mode = next.begin(); mode != next.end(); ++mode) {
        if (mode.key() == QLatin1String("*"))
            continue;
        const QJsonObject call = steps.value(mode.value().toString()).toObject();
        EXPECT_EQ(call.value("typeParameters").toObject().value("mode").toString(),
                  QStringLiteral("sync"));
        EXPECT_EQ(call.value("nextSteps").toObject().value("*").toString(),
                  QStringLiteral("uninitializeDevice"));
    }
    const QJsonObject stop = steps.value("uninitializeDevice").toObject();
    // Whole objects are compared, so an added transition fails as well as a changed one. WAIT runs
    // the step again; any other result returns to the dispatch.
    EXPECT_EQ(stop.value("nextSteps").toObject(),
              QJsonObject({{"WAIT", "uninitializeDevice"}, {"*", "check_dac_mode_change"}}));
    EXPECT_EQ(stop.value("typeParameters").toObject(),
              QJsonObject({{"create_controller_request_data", true},
                           {"measure_type", "stop"},
                           {"use_abort_check", false}}));
    const QJsonObject wait = steps.value("wait_for_next_check").toObject();
    EXPECT_EQ(wait.value("typeName").toString(), QStringLiteral("fennick.wait"));
    EXPECT_EQ(wait.value("typeParameters").toObject(), QJsonObject({{"duration", "2s"}}));
    EXPECT_EQ(wait.value("nextSteps").toObject(), QJsonObject({{"*", "check_dac_mode_change"}}));
}

TEST(BuiltInSequences, ShotSequencesDifferOnlyWhereTheModesDo)
{
    const auto steps = [](const char *file) {
        return Filled(QStringLiteral(":/Sequences/References/%1.sequence-file")
                          .arg(QLatin1String(file)))
            .value("steps")
            .toObject();
    };
    const QJsonObject single = steps("SingleSide");
    const QJsonObject doubleSide = steps("DoubleSide");
    // With the sizes fixed, a step added to just one of the two files is noticed.
    EXPECT_EQ(single.size(), 14);
    EXPECT_EQ(doubleSide.size(), 14);
    // Only the single-sided start has a FAILED transition, which goes straight to stop_measure.
    EXPECT_EQ(single.value("start_measure").toObject().value("nextSteps").toObject(),
              QJsonObject({{"NEXT", "wait_for_done"}, {"FAILED", "stop_measure"}}));
    EXPECT_EQ(doubleSide.value("start_measure").toObject().value("nextSteps").toObject(),
              QJsonObject({{"NEXT", "wait_for_done"}}));
    // These steps are compared whole, parameters and transitions included, so a change to one of
    // them has to be made in both files.
    for (const char *name : {"setup", "is_running", "wait_for_done", "request_data", "stop_measure",
                             "stop_aquisition", "handle_stop_request", "is_stopped"})
        EXPECT_EQ(single.value(name), doubleSide.value(name)) << name;
    const QJsonObject pd = steps("PdCalibration");
    // The evaluation follows the data request whatever its result, as "*" is the sole transition.
    EXPECT_EQ(pd.value("request_data").toObject().value("nextSteps").toObject(),
              QJsonObject({{"*", "pd_calibration_evaluation"}}));
    const QJsonObject vlf = steps("Vlf");
    EXPECT_EQ(vlf.value("data_acquisition")
                  .toObject()
                  .value("typeParameters")
                  .toObject()
                  .value("resultFrom"),
              QJsonValue("parameter_sequence"));
}

} // namespace
} // namespace PellwickStepTypeTests
