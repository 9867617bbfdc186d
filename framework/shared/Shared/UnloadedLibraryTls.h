#pragma once

// Marks the thread-local variables of libraries that are unloaded while the process runs on (the
// framework core, its plug-ins, the modules). Under AddressSanitizer they live in static TLS: the
// leak check at exit misreads the dynamic TLS block that an unloaded library leaves behind in a
// thread and fails with "Tracer caught signal 11".
#if defined(__SANITIZE_ADDRESS__)
#define QUENBY_UNLOADED_LIBRARY_TLS [[gnu::tls_model("initial-exec")]]
#else
#define QUENBY_UNLOADED_LIBRARY_TLS
#endif
