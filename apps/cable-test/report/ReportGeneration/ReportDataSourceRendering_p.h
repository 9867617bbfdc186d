#pragma once

#include <NCReportOutput.h>

namespace ReportGeneration {

// The report outputs the renderers paint for: printer, PDF and preview.
inline bool RendersToReportOutput(const NCReportOutput *output)
{
    const int kind = output ? output->output() : -1;
    return kind == 0 || kind == 2 || kind == 3;
}

} // namespace ReportGeneration
