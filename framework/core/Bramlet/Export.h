#pragma once

#include <QtCore/qglobal.h>

// Bramlet's export macro: only the C functions through which hosts load the core carry it.
#if defined(BRAMLET_LIBRARY)
#define BRAMLET_EXPORT Q_DECL_EXPORT
#else
#define BRAMLET_EXPORT Q_DECL_IMPORT
#endif

// Interfaces that cross a library boundary keep one type identity in every library.
#define BRAMLET_INTERFACE __attribute__((visibility("default")))
