/*
 * Gives the reflection view named access to its widgets. It is a plain class and not a QObject:
 * the view passes itself to setupUi, which creates the widgets beneath it and fills the pointers,
 * and the view's slots then read and change the widgets through these members. retranslateUi
 * relies on the same pointers, so setupUi has to run first.
 */
#pragma once

#include <QCoreApplication>

// The members are only pointers, so forward declarations are enough. Code that calls into a widget
// must include that widget's own Qt header.
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace LayoutElements::Analysis {

// The widgets of the reflection view, built by hand in the designer's manner: object names
// are those that the view's slots are connected by.
class DacReflectionDiagramForm
{
    // Supplies tr() to a class that is not a QObject. The context named is the view's class and
    // not this one, so translations are looked up under DacReflectionDiagram; changing the name
    // would lose them.
    Q_DECLARE_TR_FUNCTIONS(LayoutElements::Analysis::DacReflectionDiagram)

public:
    void setupUi(QWidget *view);
    void retranslateUi(QWidget *view);

    // These pointers are null until setupUi has run and do not own their objects. Qt deletes the
    // widgets and layouts together with the view, after which the pointers must not be used.
    QHBoxLayout *horizontalLayoutContent = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *layoutWidgetReflection = nullptr;
    QVBoxLayout *reflectionLayout = nullptr;
    QWidget *layoutWidgetMapping = nullptr;
    QVBoxLayout *diagramSwitchLayout = nullptr;
    // Shows one of the three pages that follow at a time.
    QStackedWidget *swDiagramSwitch = nullptr;
    QWidget *pageLocationMapping = nullptr;
    QVBoxLayout *locationMappingLayout = nullptr;
    QWidget *pageReflectionHistogram = nullptr;
    QVBoxLayout *reflectionHistogramLayout = nullptr;
    QWidget *pageReflectionFft = nullptr;
    QVBoxLayout *reflectionFftLayout = nullptr;
    QVBoxLayout *verticalLayoutReflectionControl = nullptr;
    QWidget *wAnalysisTolerance = nullptr;
    QVBoxLayout *verticalLayoutAnlysisTolerance = nullptr;
    QHBoxLayout *horizontalLayoutTolerance = nullptr;
    QLabel *lblPeakTolerance = nullptr;
    QLabel *labelPeakToleranceValue = nullptr;
    QHBoxLayout *horizontalPeakToleranceSlider = nullptr;
    QToolButton *btnDecrementPeakTolerance = nullptr;
    QSlider *slPeakTolerance = nullptr;
    QToolButton *btnIncrementPeakTolerance = nullptr;
    QToolButton *btnResetDefaults = nullptr;
    QLabel *lblOptions = nullptr;
    QCheckBox *cbShowCalibrationInformation = nullptr;
    QCheckBox *cbShowDampingCurveInformation = nullptr;
    QCheckBox *cbInvertMeasurementPosition = nullptr;
    QHBoxLayout *horizontalLayoutReflectionDeadTime = nullptr;
    QCheckBox *cbCustomReflectionDeadTime = nullptr;
    QToolButton *btnResetReflectionDeadTimeToDefault = nullptr;
    QFrame *line = nullptr;
    QPushButton *btnPerformAnalysis = nullptr;
    QCheckBox *cbSynchronizeToDoubleSide = nullptr;
    QHBoxLayout *horizontalLayoutSwitchDiagrams = nullptr;
    QPushButton *btnSelectLocationMapping = nullptr;
    QPushButton *btnSelectReflectionHistogram = nullptr;
    QPushButton *btnSelectReflectionFft = nullptr;
    QLabel *lblAvailableSignalEvents = nullptr;
    QListWidget *listReflectionWindows = nullptr;
    // Groups the noise list with its buttons and checkbox, so that they can be shown, hidden or
    // disabled as one.
    QWidget *wEventsManipulation = nullptr;
    QVBoxLayout *verticalLayoutEventsManipulation = nullptr;
    QHBoxLayout *horizontalLayoutReflectionControl = nullptr;
    QPushButton *btnRemoveReflectionWindow = nullptr;
    QPushButton *btnRestoreReflectionWindow = nullptr;
    QLabel *lblAvailableNoiseEvents = nullptr;
    QListWidget *listDeactivatedReflectionWindows = nullptr;
    QCheckBox *cbShowNoiseEvents = nullptr;
};

} // namespace LayoutElements::Analysis
