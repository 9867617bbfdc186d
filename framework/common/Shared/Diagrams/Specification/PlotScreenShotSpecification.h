#pragma once

#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

namespace Shared::Diagrams::Specification {

// The tool that saves a picture of the plot; both identifications are the same text.
class QUENBY_EXPORT PlotScreenShotSpecification : public utils::ToolSpecification
{
public:
    // Starts enabled.
    explicit PlotScreenShotSpecification(const QString &identification);
    PlotScreenShotSpecification(const QString &identification, const bool &includeAxis,
                                bool enabled);
    PlotScreenShotSpecification(const PlotScreenShotSpecification &other);
    PlotScreenShotSpecification &operator=(const PlotScreenShotSpecification &other);
    ~PlotScreenShotSpecification() override;

    bool includeAxis() const;

private:
    bool m_includeAxis;
};

} // namespace Shared::Diagrams::Specification
