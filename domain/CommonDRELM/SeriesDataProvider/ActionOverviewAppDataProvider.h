#pragma once

#include <CommonDRELM/SeriesDataProvider/ReplayPointOverviewProvider.h>

namespace CommonDRELM::SeriesDataProvider {

// The actions of a recording (PdReplayActionV1) as points on the replay overview.
class TRASTOR_EXPORT ActionOverviewAppDataProvider : public ReplayPointOverviewProvider
{
    Q_OBJECT

public:
    explicit ActionOverviewAppDataProvider(const QString &source);
    ~ActionOverviewAppDataProvider() override;
};

} // namespace CommonDRELM::SeriesDataProvider
