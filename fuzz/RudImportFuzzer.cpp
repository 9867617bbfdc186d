// Legacy RUD recordings as the PD replay reads them: headers and index checked when the file
// opens, then the whole recording replayed period by period with a voltage scope per record.
#include "FuzzSupport.h"

#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>

#include <QBuffer>

#include <cstdint>
#include <limits>

namespace {

constexpr int cRudImportFuzzPeriods = 10000;

} // namespace

// Input: the bytes of the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using CommonDRELM::Importer::Legacy::RUDImporter;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char *>(data), int(size));
    RUDImporter importer(std::move(buffer), QStringLiteral("fuzz.rud"));
    if (!importer.containsValidStructure())
        return 0;
    importer.parseReplayFile();
    importer.setReplaySpan(0, {0u, std::numeric_limits<unsigned int>::max(), 0});
    std::shared_ptr<CommonDRELM::Entries::Results::Space2D::PeriodV2> period;
    std::shared_ptr<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1> scope;
    // A few bytes of record headers may announce millions of periods (32,767 per record); the
    // replay of such a file is cut here, that of any other ends by itself.
    for (int periods = 0; periods < cRudImportFuzzPeriods && importer.extractNextPeriod(0, period);
         ++periods)
        importer.extractNextVoltageScope(0, scope);
    return 0;
}
