#include "CommonDRELM/SeriesDataProvider/ActionOverviewAppDataProvider.h"

#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/ParsedElementValue.h>

namespace CommonDRELM::SeriesDataProvider {

ActionOverviewAppDataProvider::ActionOverviewAppDataProvider(const QString &source)
    : ReplayPointOverviewProvider(
          source, "ActionOverviewAppDataProvider", [](const ElementConstPtr &element) {
              return ParsedElementValue<Entries::Recording::PdReplayActionV1>(element) != nullptr;
          })
{}

ActionOverviewAppDataProvider::~ActionOverviewAppDataProvider() = default;

} // namespace CommonDRELM::SeriesDataProvider
