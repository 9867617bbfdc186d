# Sources of this area: append to QUENBY_CORE_SOURCES (also compiled into other libraries), QUENBY_SOURCES, QUENBY_TEST_SOURCES (paths relative to framework/shared).

# Connections, protocols, payload decoding, downloads; the meta-property wrapper and scale
# transform of the Shared namespace.
list(APPEND QUENBY_SOURCES
    Shared/Communication/Connections/Connection.cpp
    Shared/Communication/Connections/TcpConnection.cpp
    Shared/Communication/Connections/UdpConnection.cpp
    Shared/Communication/Protocols/ProtocolMessageInterface.cpp
    Shared/Communication/Protocols/ProtocolMessageFactory.cpp
    Shared/Communication/Protocols/Protocol.cpp
    Shared/Communication/DeviceApi/PayloadDecoder.cpp
    Shared/Communication/FileDownloader.cpp
    Shared/MetaPropertyWrapper.cpp
    Shared/ScaleTransform.cpp
)
list(APPEND QUENBY_QT Network)

list(APPEND QUENBY_TEST_SOURCES
    tests/Communication/ConnectionTests.cpp
    tests/Communication/ProtocolTests.cpp
    tests/Communication/PayloadDecoderTests.cpp
    tests/Communication/FileDownloaderTests.cpp
    tests/MetaPropertyWrapperTests.cpp
    tests/ScaleTransformTests.cpp
)

suite_add_benchmarks(Quenby benchmarks/PayloadDecoderBenchmarks.cpp)
