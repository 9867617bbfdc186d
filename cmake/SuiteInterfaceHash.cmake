# Interface hashes: a library and everything that loads it compile in the same hash of the
# interface headers that cross their boundary, so builds against other interfaces refuse each
# other. The hash is made when the build is configured and again whenever such a header changes.
#
#   suite_interface_hash(Bramlet/Core/InterfaceHash.h Bramlet::Core <glob>...)
#
# writes <build>/generated/<header> with `inline constexpr char InterfaceHash[]` in <namespace>.

set(SUITE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

function(suite_interface_hash header namespace)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARGN})
    list(SORT headers)
    set(listing "")
    foreach(file IN LISTS headers)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
        file(SHA256 ${file} digest)
        string(APPEND listing "${relative} ${digest}\n")
    endforeach()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
    string(SHA256 hash "${listing}")
    file(CONFIGURE OUTPUT ${SUITE_GENERATED_DIR}/${header} @ONLY CONTENT
"#pragma once

// Made by the build from the interface headers that cross the library boundary.
namespace @namespace@ {

inline constexpr char InterfaceHash[] = \"@hash@\";

} // namespace @namespace@
")
endfunction()
