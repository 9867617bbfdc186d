#include "CommonDRELM/SeriesDataProvider/AnnotationOverviewAppDataProvider.h"

#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/ParsedElementValue.h>

namespace CommonDRELM::SeriesDataProvider {

AnnotationOverviewAppDataProvider::AnnotationOverviewAppDataProvider(const QString &source)
    : ReplayPointOverviewProvider(
          source, "AnnotationOverviewAppDataProvider", [](const ElementConstPtr &element) {
              return ParsedElementValue<Entries::Recording::PdReplayAnnotationV1>(element) !=
                     nullptr;
          })
{}

AnnotationOverviewAppDataProvider::~AnnotationOverviewAppDataProvider() = default;

} // namespace CommonDRELM::SeriesDataProvider
