#pragma once

#include <CommonDRELM/SeriesDataProvider/ReplayPointOverviewProvider.h>

namespace CommonDRELM::SeriesDataProvider {

// The annotations of a recording (PdReplayAnnotationV1) as points on the replay overview.
class TRASTOR_EXPORT AnnotationOverviewAppDataProvider : public ReplayPointOverviewProvider
{
    Q_OBJECT

public:
    explicit AnnotationOverviewAppDataProvider(const QString &source);
    ~AnnotationOverviewAppDataProvider() override;
};

} // namespace CommonDRELM::SeriesDataProvider
