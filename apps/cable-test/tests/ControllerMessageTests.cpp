// The records of execution-mode switching: their JSON text, as a conversion of the QVariant that
// an attribute holds gives it.
#include <DacUtils/DacControllerData.h>

#include <QVariant>

#include <gtest/gtest.h>

namespace PellwickDeviceTests {
namespace {

using DacUtils::DacRequestControllerData;
using DacUtils::DacResponseControllerData;

// Each record goes through QVariant::fromValue() and comes back through QVariant::toString(), so
// the rows compare the conversion registered for the type. The expected keys stand in alphabetical
// order at each level, whatever order the members were filled in. A request's step and type are
// written even when empty, while empty members inside details, and parts that are wholly empty,
// are left out.
TEST(ControllerMessages, TextShowsOnlyFilledMembersOfTheParts)
{
    DacRequestControllerData emptyRequest;
    DacResponseControllerData requestedMode;
    requestedMode.status = QStringLiteral("pending");
    requestedMode.step = QStringLiteral("request_execution_mode");
    requestedMode.requested.executionMode = QStringLiteral("vlf_mode");
    DacRequestControllerData actionsOnly;
    actionsOnly.type = QStringLiteral("switch_progress");
    // A list becomes one string joined with a bar: stop and retry give "stop|retry", and the
    // single action "a" further down gives just "a".
    actionsOnly.gui.actions = QStringList{"stop", "retry"};
    DacRequestControllerData cleared;
    // Strings at the top and inside a part are filled before clear(), so matching the default
    // request's text requires the nested part to be emptied too.
    cleared.type = QStringLiteral("switch_request");
    cleared.step = QStringLiteral("ready");
    cleared.ml.info = QStringLiteral("sequence enter");
    cleared.clear();
    DacResponseControllerData allParts;
    allParts.status = QStringLiteral("idle");
    allParts.step = QStringLiteral("ready");
    allParts.requested.requestedEntryId = QStringLiteral("D1#VLF_MODE");
    allParts.gui.info = QStringLiteral("Try");
    allParts.gui.displayedMode = QStringLiteral("idle_mode");
    allParts.ml.lastResult = QStringLiteral("ok");
    allParts.ml.actions = QStringList{"a"};

    const struct
    {
        const char *name;
        QVariant value;
        const char *text;
    } rows[] = {
        {"default request", QVariant::fromValue(emptyRequest),
         R"({"details":{},"step":"","type":""})"},
        {"requested mode only", QVariant::fromValue(requestedMode),
         R"({"details":{"requested":{"execution_mode":"vlf_mode"}},"status":"pending",)"
         R"("step":"request_execution_mode"})"},
        {"actions only", QVariant::fromValue(actionsOnly),
         R"({"details":{"gui":{"actions":"stop|retry"}},"step":"","type":"switch_progress"})"},
        {"cleared request", QVariant::fromValue(cleared), R"({"details":{},"step":"","type":""})"},
        {"all parts", QVariant::fromValue(allParts),
         R"({"details":{"gui":{"displayed_mode":"idle_mode","info":"Try"},)"
         R"("ml":{"actions":"a","last_result":"ok"},)"
         R"("requested":{"requested_entry_id":"D1#VLF_MODE"}},"status":"idle","step":"ready"})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.toString(), QString::fromUtf8(row.text));
    }
    // Actions alone make a part count as filled, which is why that row's details hold gui.
    EXPECT_FALSE(actionsOnly.gui.isEmpty());
    EXPECT_TRUE(actionsOnly.ml.isEmpty());
}

TEST(ControllerMessages, TextDoesNotConvertBackToARecord)
{
    DacRequestControllerData request;
    request.type = QStringLiteral("switch_request");
    // The variant holds a plain QString here. canConvert() has to be asked first, because
    // convert() changes the variant in place even when it fails.
    QVariant text(request.toString());
    EXPECT_FALSE(text.canConvert<DacRequestControllerData>());
    EXPECT_FALSE(text.convert(qMetaTypeId<DacRequestControllerData>()));
}

} // namespace
} // namespace PellwickDeviceTests
