# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
list(APPEND QUENBY_COMMON_SOURCES
    Shared/ColorPalette/BaseColorPalette.h
    Shared/ColorPalette/ColorPalette.cpp
    Shared/Completer/LineEditCompleter.cpp
    Shared/Completer/TreeModelCompleter.cpp
    Shared/IpAddressValidatorV4.cpp
    Shared/Widgets/ElidedLabel.cpp
    Shared/Widgets/FloatingInputWidget.cpp
    Shared/Widgets/Fonts.cpp
    Shared/Widgets/ScaledImageWidget.cpp
    Utilities/Widgets/FormattedLineEdit.cpp
    Utilities/Widgets/NumericLabel.cpp
    Utilities/Widgets/NumericLabel.ui
    Utilities/Widgets/NumericLineEdit.cpp
    Utilities/Widgets/NumericLineEdit.ui
    Utilities/Widgets/resources/UtilitiesWidgets.qrc
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/Widgets/ColorPaletteTests.cpp
    tests/Widgets/CompleterTests.cpp
    tests/Widgets/FloatingInputWidgetTests.cpp
    tests/Widgets/LineEditTests.cpp
    tests/Widgets/NumericLabelTests.cpp
    tests/Widgets/SmallWidgetsTests.cpp
)
