#pragma once

#include <QtCore/qglobal.h>

// Trastor's export macro: the entry model, its raw data and the registration that the modules
// linking the domain library use.
#if defined(TRASTOR_LIBRARY)
#define TRASTOR_EXPORT Q_DECL_EXPORT
#else
#define TRASTOR_EXPORT Q_DECL_IMPORT
#endif
