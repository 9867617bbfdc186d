# Sources of this area: append to BRAMLET_SOURCES, BRAMLET_TEST_SOURCES (paths relative to framework/core), BRAMLET_QT, BRAMLET_DEPENDS.

# Remote repositories: configuration subtrees and data storages served and mirrored over
# WebSockets.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppConfig/Backends/RemoteBackend.cpp
    Bramlet/AppConfig/Backends/RemoteBackendToAttributeMapper.cpp
    Bramlet/AppConfig/Backends/utils/RemoteBackendClient.cpp
    Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.cpp
    Bramlet/AppConfig/Backends/utils/RemoteBackendServer.cpp
    Bramlet/AppConfig/Backends/utils/RemoteInbox.cpp
    Bramlet/AppData/Storages/RemoteStorage.cpp
    Bramlet/AppData/Storages/utils/RemoteBinaryJson.cpp
    Bramlet/AppData/Storages/utils/RemoteStorageClient.cpp
    Bramlet/AppData/Storages/utils/RemoteStorageMessage.cpp
    Bramlet/AppData/Storages/utils/RemoteStorageNode.cpp
    Bramlet/AppData/Storages/utils/RemoteStorageServer.cpp
)
list(APPEND BRAMLET_QT WebSockets)
# Values from a peer are inflated with a bound on their size.
find_package(ZLIB REQUIRED)
list(APPEND BRAMLET_DEPENDS ZLIB::ZLIB)
# Sees Qt's binary JSON, which the suite's deprecation level hides from every other file.
set_source_files_properties(Bramlet/AppData/Storages/utils/RemoteBinaryJson.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

list(APPEND BRAMLET_TEST_SOURCES
    tests/Remote/RemoteBackendMessageTests.cpp
    tests/Remote/RemoteBackendServerTests.cpp
    tests/Remote/RemoteBackendTests.cpp
    tests/Remote/RemoteStorageMessageTests.cpp
    tests/Remote/RemoteStorageTests.cpp
)
# The tests drive real sockets; the test program is made later in this folder's list file.
find_package(Qt5 REQUIRED COMPONENTS WebSockets)
cmake_language(DEFER CALL target_link_libraries BramletTests PRIVATE Qt5::WebSockets)
