# Step-type providers, widget step types, step-type registration and the execution visitors.
# Paths relative to framework/common.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/MeasurementLogic/BaseStepTypeProvider.cpp
    Utilities/MeasurementLogic/EventLoopStepTypeProvider.cpp
    Utilities/MeasurementLogic/ExecutionContextVisitor.cpp
    Utilities/MeasurementLogic/ExecutionVisitor.cpp
    Utilities/MeasurementLogic/PlainStepTypeProvider.cpp
    Utilities/MeasurementLogic/StepContextVisitor.cpp
    Utilities/MeasurementLogic/StepTypeRegistrationInstance.cpp
    Utilities/MeasurementLogic/StepTypeSelfRegistration.h
    Utilities/MeasurementLogic/WidgetHolder.cpp
    Utilities/MeasurementLogic/WidgetStepTypeProvider.cpp
    Utilities/MeasurementLogic/WidgetStepTypeUi.cpp
    Utilities/MeasurementLogic/WidgetStepTypeUiHolder.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/StepTypes/ExecutionVisitorTests.cpp
    tests/StepTypes/StepTypeProviderTests.cpp
    tests/StepTypes/StepTypeRegistrationTests.cpp
    tests/StepTypes/WidgetStepTypeTests.cpp
)
