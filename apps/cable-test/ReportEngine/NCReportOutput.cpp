/*
 * Fixes an output's type code at construction, Preview for recorded pages.
 */
#include "NCReportOutput.h"

NCReportOutput::NCReportOutput(OutputType type) : m_type(type)
{}

NCReportOutput::~NCReportOutput() = default;

NCReportPreviewOutput::NCReportPreviewOutput(const QSizeF &pageSizeMM)
    : NCReportOutput(Preview), m_pageSize(pageSizeMM)
{}
