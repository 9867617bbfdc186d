# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).

list(APPEND OSTREL_SOURCES
    AdvancedSettingsPassword.cpp
    AdvancedSettingsPassword.h
    CapsLockState.cpp
    CapsLockState.h
    FindWidgetIndexToInsert.h
    PasswordInputWidget.cpp
    PasswordInputWidget.h
    SettingsWidgets/LabeledIconWidget.cpp
    SettingsWidgets/LabeledIconWidget.h
    Widgets/ApplicationIconButton.cpp
    Widgets/ApplicationIconButton.h
    Widgets/CollapsedApplicationEntriesContainer.cpp
    Widgets/CollapsedApplicationEntriesContainer.h
    Widgets/EntryIconButton.cpp
    Widgets/EntryIconButton.h
)

list(APPEND OSTREL_TEST_SOURCES
    tests/Widgets/FindWidgetIndexToInsertTests.cpp
    tests/Widgets/LabeledIconWidgetTests.cpp
    tests/Widgets/AdvancedSettingsPasswordTests.cpp
    tests/Widgets/CollapsedApplicationEntriesContainerTests.cpp
)
