# Attribute models, the attribute tree view model, tree utilities and input dialogs. Paths
# relative to framework/common.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/ModelViews/AdvancedAttributeModel.cpp
    Utilities/ModelViews/AttributeModel.cpp
    Utilities/ModelViews/AttributeModelItem.cpp
    Utilities/ModelViews/AttributeModelItem_p.h
    Utilities/ModelViews/AttributeTreeModelItem.cpp
    Utilities/ModelViews/AttributeTreeViewModel.cpp
    Utilities/ModelViews/AttributeTreeViewModelUtils.cpp
    Utilities/ModelViews/AttributeTreeViewModelUtils_p.h
    Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/Models/ModelsTestSupport.h
    tests/Models/AttributeModelTests.cpp
    tests/Models/AttributeTreeViewModelTests.cpp
    tests/Models/AttributeTreeViewModelUtilsTests.cpp
    tests/Models/InputDialogsTests.cpp
)
