# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
# Bindings between code, widgets and the repositories: attribute wrappers, notification
# wrappers, binding wrappers, widget mappers, attribute links, data-entry and storage monitors,
# storage options and the time-out detector.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/AbstractButtonsToAttributeValueMapper.cpp
    Utilities/ApplicationStatusEventProvider.cpp
    Utilities/AttributeLink.cpp
    Utilities/AttributeWrapper.cpp
    Utilities/BindingAttributeWrapper.cpp
    Utilities/BindingNotificationWrapper.cpp
    Utilities/BindingWrapper.cpp
    Utilities/ButtonCheckedFlagToAttributeValueMapper.cpp
    Utilities/CheckBoxToAttributeMapper.cpp
    Utilities/ComboBoxToAttributeMapper.cpp
    Utilities/DataEntryMonitor.cpp
    Utilities/LineEditToAttributeMapper.cpp
    Utilities/NotificationWrapper.cpp
    Utilities/RepositoryMonitor_p.h
    Utilities/SingleShotTimeoutDetector.cpp
    Utilities/StorageMonitor.cpp
    Utilities/StorageOptions.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/Bindings/BindingsTestSupport.h
    tests/Bindings/AttributeLinkTests.cpp
    tests/Bindings/BindingWrapperTests.cpp
    tests/Bindings/MapperTests.cpp
    tests/Bindings/MonitorTests.cpp
    tests/Bindings/NotificationWrapperTests.cpp
    tests/Bindings/SingleShotTimeoutDetectorTests.cpp
)
