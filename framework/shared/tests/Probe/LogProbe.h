/*
 * Declares the probe's functions with unmangled names and default visibility, so other modules can
 * link to them even if the library hides its other symbols; levels travel as plain int.
 */
#pragma once

// The C face of the test-only module LogProbe.
extern "C" {
__attribute__((visibility("default"))) void logProbeLog(int level, const char *text);
__attribute__((visibility("default"))) void logProbeSetLevel(int level);
__attribute__((visibility("default"))) void logProbeSetIdentification(const char *identification);
__attribute__((visibility("default"))) int logProbeRegisterCountingSink();
__attribute__((visibility("default"))) int logProbeSinkCount();
__attribute__((visibility("default"))) const void *logProbeHandlerMetaObject();
}
