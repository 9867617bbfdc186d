/*
 * Anchors construction and virtual destruction of the abstract graph renderer base.
 */
#include "NCReportGraphRenderer.h"

NCReportGraphRenderer::NCReportGraphRenderer() = default;

NCReportGraphRenderer::~NCReportGraphRenderer() = default;
