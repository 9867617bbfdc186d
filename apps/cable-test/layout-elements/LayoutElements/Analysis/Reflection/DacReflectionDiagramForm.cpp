/*
 * Creates the widget tree in one pass: a splitter on the left, with the reflection pane above a
 * stack of three diagram pages, and a column of controls on the right. Small helpers create each
 * widget with its parent and object name, so Qt's parent-child tree owns it and the member
 * pointers only refer to it. setupUi fixes structure, ranges and stretches and ends with
 * retranslateUi, which fills in captions and style names and can run again on its own. Stretch
 * factors go by item index, so inserting or moving a row means recounting them.
 */
#include "DacReflectionDiagramForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements::Analysis {

namespace {

// Used for the four heading labels, which keeps their size and weight the same.
QFont ReflectionFormBoldFont()
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// The parent passed here deletes the widget, so callers never delete it themselves. The object
// name must equal the one in the slot's name: Qt's connection by name ties
// on_btnResetDefaults_clicked to the object "btnResetDefaults", and a changed string would
// silently drop that connection.
template<typename T> T *ReflectionFormWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Passing page to the constructor installs the layout on it, so no setLayout() call follows.
// Besides the diagram pages, the tolerance and noise groups use it too; zero margins keep their
// contents flush with the rest of the column.
QVBoxLayout *ReflectionFormPageLayout(QWidget *page, const char *name)
{
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// minimum32 is set for the two reset buttons and left off for the decrement and increment buttons
// beside the slider. The icon is drawn at 24 by 24 in either case.
QToolButton *ReflectionFormToolButton(QWidget *parent, const char *name, const char *icon,
                                      const bool minimum32)
{
    auto *button = ReflectionFormWidget<QToolButton>(parent, name);
    if (minimum32)
        button->setMinimumSize(32, 32);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    return button;
}

// icon may be null, which leaves a text button; the three page buttons use that. They are also the
// ones made checkable, because they show which page is selected, whereas the others just trigger
// an action.
QPushButton *ReflectionFormFlatButton(QWidget *parent, const char *name, const char *icon,
                                      const bool checkable)
{
    auto *button = ReflectionFormWidget<QPushButton>(parent, name);
    button->setFlat(true);
    button->setCheckable(checkable);
    if (icon)
        button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

// Expects a non-null view that has no layout yet, and is meant to run once for it: a second run
// would create a second set of widgets and overwrite the pointers to the first. The order of the
// addWidget and addLayout calls is the order on screen.
void DacReflectionDiagramForm::setupUi(QWidget *view)
{
    // A name already given by the caller is kept.
    if (view->objectName().isEmpty())
        view->setObjectName(QStringLiteral("LayoutElements__Analysis__DacReflectionDiagram"));
    view->resize(607, 752);

    // Constructed with view as parent, so it becomes the view's own layout; everything below ends
    // up inside it.
    horizontalLayoutContent = new QHBoxLayout(view);
    horizontalLayoutContent->setObjectName(QStringLiteral("horizontalLayoutContent"));
    horizontalLayoutContent->setContentsMargins(0, 0, 0, 0);

    splitter = ReflectionFormWidget<QSplitter>(view, "splitter");
    splitter->setOrientation(Qt::Vertical);
    splitter->setHandleWidth(3);
    layoutWidgetReflection = ReflectionFormWidget<QWidget>(splitter, "layoutWidgetReflection");
    reflectionLayout = new QVBoxLayout(layoutWidgetReflection);
    reflectionLayout->setObjectName(QStringLiteral("reflectionLayout"));
    // The 3 pixels at the bottom here and at the top of the lower pane leave an even gap on both
    // sides of the splitter handle.
    reflectionLayout->setContentsMargins(0, 0, 0, 3);
    // Added first, so this is the upper pane of the vertical splitter. Its layout stays empty
    // here, ready for the diagram to be inserted.
    splitter->addWidget(layoutWidgetReflection);
    layoutWidgetMapping = ReflectionFormWidget<QWidget>(splitter, "layoutWidgetMapping");
    diagramSwitchLayout = new QVBoxLayout(layoutWidgetMapping);
    diagramSwitchLayout->setObjectName(QStringLiteral("diagramSwitchLayout"));
    diagramSwitchLayout->setContentsMargins(0, 3, 0, 0);
    swDiagramSwitch = ReflectionFormWidget<QStackedWidget>(layoutWidgetMapping, "swDiagramSwitch");
    pageLocationMapping = ReflectionFormWidget<QWidget>(swDiagramSwitch, "pageLocationMapping");
    locationMappingLayout = ReflectionFormPageLayout(pageLocationMapping, "locationMappingLayout");
    // The first page added to a QStackedWidget becomes the current one, so location mapping shows
    // at the start. selectPage() picks pages by pointer and not by index, so the order of the
    // other two does not matter to it.
    swDiagramSwitch->addWidget(pageLocationMapping);
    pageReflectionHistogram =
        ReflectionFormWidget<QWidget>(swDiagramSwitch, "pageReflectionHistogram");
    reflectionHistogramLayout =
        ReflectionFormPageLayout(pageReflectionHistogram, "reflectionHistogramLayout");
    swDiagramSwitch->addWidget(pageReflectionHistogram);
    pageReflectionFft = ReflectionFormWidget<QWidget>(swDiagramSwitch, "pageReflectionFft");
    reflectionFftLayout = ReflectionFormPageLayout(pageReflectionFft, "reflectionFftLayout");
    swDiagramSwitch->addWidget(pageReflectionFft);
    diagramSwitchLayout->addWidget(swDiagramSwitch);
    splitter->addWidget(layoutWidgetMapping);
    horizontalLayoutContent->addWidget(splitter);

    // Created without a parent; it gets one when it is added to the content layout near the end.
    // The widgets placed in it are given view as their parent directly, so their ownership does
    // not wait for that step.
    verticalLayoutReflectionControl = new QVBoxLayout();
    verticalLayoutReflectionControl->setObjectName(
        QStringLiteral("verticalLayoutReflectionControl"));

    // 0: tolerance and options.
    wAnalysisTolerance = ReflectionFormWidget<QWidget>(view, "wAnalysisTolerance");
    verticalLayoutAnlysisTolerance =
        ReflectionFormPageLayout(wAnalysisTolerance, "verticalLayoutAnlysisTolerance");
    horizontalLayoutTolerance = new QHBoxLayout();
    horizontalLayoutTolerance->setObjectName(QStringLiteral("horizontalLayoutTolerance"));
    lblPeakTolerance = ReflectionFormWidget<QLabel>(wAnalysisTolerance, "lblPeakTolerance");
    lblPeakTolerance->setFont(ReflectionFormBoldFont());
    // Gets no text here or in retranslateUi, because it shows a value and not a fixed caption.
    labelPeakToleranceValue =
        ReflectionFormWidget<QLabel>(wAnalysisTolerance, "labelPeakToleranceValue");
    horizontalLayoutTolerance->addWidget(lblPeakTolerance);
    horizontalLayoutTolerance->addWidget(labelPeakToleranceValue);
    // Item 0 is the caption, which takes the spare width and pushes the value label to the right
    // edge.
    horizontalLayoutTolerance->setStretch(0, 1);
    verticalLayoutAnlysisTolerance->addLayout(horizontalLayoutTolerance);

    horizontalPeakToleranceSlider = new QHBoxLayout();
    horizontalPeakToleranceSlider->setObjectName(QStringLiteral("horizontalPeakToleranceSlider"));
    btnDecrementPeakTolerance = ReflectionFormToolButton(
        wAnalysisTolerance, "btnDecrementPeakTolerance", ":/Pellwick/Resources/toggle.png", false);
    slPeakTolerance = ReflectionFormWidget<QSlider>(wAnalysisTolerance, "slPeakTolerance");
    slPeakTolerance->setOrientation(Qt::Horizontal);
    // The tolerance runs from 1 to 100, so zero cannot be selected. The start value of 20 is
    // repeated in on_btnResetDefaults_clicked.
    slPeakTolerance->setRange(1, 100);
    slPeakTolerance->setValue(20);
    btnIncrementPeakTolerance =
        ReflectionFormToolButton(wAnalysisTolerance, "btnIncrementPeakTolerance",
                                 ":/Pellwick/Resources/toggle_expand.png", false);
    btnResetDefaults = ReflectionFormToolButton(wAnalysisTolerance, "btnResetDefaults",
                                                ":/Pellwick/Resources/undo.png", true);
    // On screen the row reads decrement, slider, increment, reset.
    horizontalPeakToleranceSlider->addWidget(btnDecrementPeakTolerance);
    horizontalPeakToleranceSlider->addWidget(slPeakTolerance);
    horizontalPeakToleranceSlider->addWidget(btnIncrementPeakTolerance);
    horizontalPeakToleranceSlider->addWidget(btnResetDefaults);
    verticalLayoutAnlysisTolerance->addLayout(horizontalPeakToleranceSlider);

    lblOptions = ReflectionFormWidget<QLabel>(wAnalysisTolerance, "lblOptions");
    lblOptions->setFont(ReflectionFormBoldFont());
    verticalLayoutAnlysisTolerance->addWidget(lblOptions);
    cbShowCalibrationInformation =
        ReflectionFormWidget<QCheckBox>(wAnalysisTolerance, "cbShowCalibrationInformation");
    cbShowDampingCurveInformation =
        ReflectionFormWidget<QCheckBox>(wAnalysisTolerance, "cbShowDampingCurveInformation");
    cbInvertMeasurementPosition =
        ReflectionFormWidget<QCheckBox>(wAnalysisTolerance, "cbInvertMeasurementPosition");
    verticalLayoutAnlysisTolerance->addWidget(cbShowCalibrationInformation);
    verticalLayoutAnlysisTolerance->addWidget(cbShowDampingCurveInformation);
    verticalLayoutAnlysisTolerance->addWidget(cbInvertMeasurementPosition);

    horizontalLayoutReflectionDeadTime = new QHBoxLayout();
    horizontalLayoutReflectionDeadTime->setObjectName(
        QStringLiteral("horizontalLayoutReflectionDeadTime"));
    cbCustomReflectionDeadTime =
        ReflectionFormWidget<QCheckBox>(wAnalysisTolerance, "cbCustomReflectionDeadTime");
    // Matches the 32 pixel minimum of the reset button beside it. That button is shown or hidden
    // with the checkbox, and the minimum height keeps the row from collapsing when it is hidden.
    cbCustomReflectionDeadTime->setMinimumHeight(32);
    btnResetReflectionDeadTimeToDefault =
        ReflectionFormToolButton(wAnalysisTolerance, "btnResetReflectionDeadTimeToDefault",
                                 ":/Pellwick/Resources/undo.png", true);
    horizontalLayoutReflectionDeadTime->addWidget(cbCustomReflectionDeadTime);
    horizontalLayoutReflectionDeadTime->addWidget(btnResetReflectionDeadTimeToDefault);
    verticalLayoutAnlysisTolerance->addLayout(horizontalLayoutReflectionDeadTime);

    line = ReflectionFormWidget<QFrame>(wAnalysisTolerance, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayoutAnlysisTolerance->addWidget(line);
    verticalLayoutReflectionControl->addWidget(wAnalysisTolerance);

    // 1 to 5: analysis, double side, page buttons, signal events.
    btnPerformAnalysis = ReflectionFormFlatButton(view, "btnPerformAnalysis",
                                                  ":/Pellwick/Resources/search.png", false);
    verticalLayoutReflectionControl->addWidget(btnPerformAnalysis);
    cbSynchronizeToDoubleSide = ReflectionFormWidget<QCheckBox>(view, "cbSynchronizeToDoubleSide");
    verticalLayoutReflectionControl->addWidget(cbSynchronizeToDoubleSide);
    horizontalLayoutSwitchDiagrams = new QHBoxLayout();
    horizontalLayoutSwitchDiagrams->setObjectName(QStringLiteral("horizontalLayoutSwitchDiagrams"));
    // The page buttons are checkable but not set to be exclusive; selectPage() releases the others
    // by hand. None is checked at this point.
    btnSelectLocationMapping =
        ReflectionFormFlatButton(view, "btnSelectLocationMapping", nullptr, true);
    btnSelectReflectionHistogram =
        ReflectionFormFlatButton(view, "btnSelectReflectionHistogram", nullptr, true);
    btnSelectReflectionFft =
        ReflectionFormFlatButton(view, "btnSelectReflectionFft", nullptr, true);
    horizontalLayoutSwitchDiagrams->addWidget(btnSelectLocationMapping);
    horizontalLayoutSwitchDiagrams->addWidget(btnSelectReflectionHistogram);
    horizontalLayoutSwitchDiagrams->addWidget(btnSelectReflectionFft);
    verticalLayoutReflectionControl->addLayout(horizontalLayoutSwitchDiagrams);
    lblAvailableSignalEvents = ReflectionFormWidget<QLabel>(view, "lblAvailableSignalEvents");
    lblAvailableSignalEvents->setFont(ReflectionFormBoldFont());
    verticalLayoutReflectionControl->addWidget(lblAvailableSignalEvents);
    listReflectionWindows = ReflectionFormWidget<QListWidget>(view, "listReflectionWindows");
    listReflectionWindows->setFrameShape(QFrame::NoFrame);
    // Extended selection allows several windows to be picked with Ctrl or Shift, and
    // setSelectedWindowsActive() then handles them in one go.
    listReflectionWindows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalLayoutReflectionControl->addWidget(listReflectionWindows);

    // 6: noise events.
    wEventsManipulation = ReflectionFormWidget<QWidget>(view, "wEventsManipulation");
    verticalLayoutEventsManipulation =
        ReflectionFormPageLayout(wEventsManipulation, "verticalLayoutEventsManipulation");
    horizontalLayoutReflectionControl = new QHBoxLayout();
    horizontalLayoutReflectionControl->setObjectName(
        QStringLiteral("horizontalLayoutReflectionControl"));
    // The arrows follow the layout: down sends selected signal windows to the noise list below, up
    // brings noise windows back to the signal list above.
    btnRemoveReflectionWindow = ReflectionFormFlatButton(
        wEventsManipulation, "btnRemoveReflectionWindow", ":/Pellwick/Resources/down.png", false);
    btnRestoreReflectionWindow = ReflectionFormFlatButton(
        wEventsManipulation, "btnRestoreReflectionWindow", ":/Pellwick/Resources/up.png", false);
    horizontalLayoutReflectionControl->addWidget(btnRemoveReflectionWindow);
    horizontalLayoutReflectionControl->addWidget(btnRestoreReflectionWindow);
    verticalLayoutEventsManipulation->addLayout(horizontalLayoutReflectionControl);
    lblAvailableNoiseEvents =
        ReflectionFormWidget<QLabel>(wEventsManipulation, "lblAvailableNoiseEvents");
    lblAvailableNoiseEvents->setFont(ReflectionFormBoldFont());
    verticalLayoutEventsManipulation->addWidget(lblAvailableNoiseEvents);
    listDeactivatedReflectionWindows =
        ReflectionFormWidget<QListWidget>(wEventsManipulation, "listDeactivatedReflectionWindows");
    // The cap leaves the height of a tall view to the signal list.
    listDeactivatedReflectionWindows->setMaximumHeight(150);
    // Grey text marks these windows as set aside.
    listDeactivatedReflectionWindows->setStyleSheet(
        QStringLiteral("QListWidget {\n\tcolor: rgb(144, 144, 144);\n}"));
    listDeactivatedReflectionWindows->setFrameShape(QFrame::NoFrame);
    listDeactivatedReflectionWindows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalLayoutEventsManipulation->addWidget(listDeactivatedReflectionWindows);
    cbShowNoiseEvents = ReflectionFormWidget<QCheckBox>(wEventsManipulation, "cbShowNoiseEvents");
    verticalLayoutEventsManipulation->addWidget(cbShowNoiseEvents);
    // Counted within this group: 0 the button row, 1 the label, 2 the noise list, 3 the checkbox.
    // The list is the item that grows, up to its maximum height of 150.
    verticalLayoutEventsManipulation->setStretch(2, 1);
    verticalLayoutReflectionControl->addWidget(wEventsManipulation);
    // Counted in the whole column: 0 tolerance group, 1 analysis button, 2 double side checkbox, 3
    // page buttons, 4 signal label, 5 signal list, 6 noise group. Index 5 gives the spare height
    // to the signal list; a row added above it would shift the stretch to the wrong item unless
    // the number changes too.
    verticalLayoutReflectionControl->setStretch(5, 1);

    horizontalLayoutContent->addLayout(verticalLayoutReflectionControl);
    // Item 0 is the splitter, so extra width goes to the diagrams and the control column stays
    // near its preferred width.
    horizontalLayoutContent->setStretch(0, 1);

    // Has to come last, because retranslateUi uses the widgets through their pointers without null
    // checks.
    retranslateUi(view);
}

// Sets texts, tooltips and style names only, never structure or values, so a language change can
// call it again without losing the slider position or checkbox states. It must not run before
// setupUi.
void DacReflectionDiagramForm::retranslateUi(QWidget *view)
{
    view->setWindowTitle(tr("Form"));
    // Stores a dynamic property that style sheets can select on. The name passes through tr(),
    // which returns it unchanged when the translation has no entry for it.
    const auto style = [](QWidget *widget, const char *name) {
        widget->setProperty("subStyle", tr(name));
    };
    style(splitter, "blueSplitter");
    lblPeakTolerance->setText(tr("Peak tolerance:"));
    // Buttons that show just an icon get an empty text; where their purpose needs words, the
    // tooltip carries them.
    btnDecrementPeakTolerance->setText(QString());
    style(btnDecrementPeakTolerance, "flat24IconStyle");
    btnIncrementPeakTolerance->setText(QString());
    style(btnIncrementPeakTolerance, "flat24IconStyle");
    btnResetDefaults->setText(QString());
    btnResetDefaults->setToolTip(tr("Reset to default values"));
    style(btnResetDefaults, "flat24IconStyle");
    lblOptions->setText(tr("Options:"));
    cbShowCalibrationInformation->setText(tr("Show calibration curve information"));
    cbShowDampingCurveInformation->setText(tr("Show damping curve information"));
    cbInvertMeasurementPosition->setText(tr("Invert Location Mapping"));
    cbCustomReflectionDeadTime->setText(tr("Custom reflection dead time"));
    btnResetReflectionDeadTimeToDefault->setText(QString());
    btnResetReflectionDeadTimeToDefault->setToolTip(tr("Reset to default values"));
    style(btnResetReflectionDeadTimeToDefault, "flat24IconStyle");
    btnPerformAnalysis->setText(tr("Find Reflections"));
    style(btnPerformAnalysis, "flat24IconStyle");
    cbSynchronizeToDoubleSide->setText(tr("Synchronize to Double Side"));
    btnSelectLocationMapping->setText(tr("Location Mapping"));
    style(btnSelectLocationMapping, "flat24IconStyle");
    btnSelectReflectionHistogram->setText(tr("Histogram"));
    style(btnSelectReflectionHistogram, "flat24IconStyle");
    btnSelectReflectionFft->setText(tr("FFT"));
    style(btnSelectReflectionFft, "flat24IconStyle");
    lblAvailableSignalEvents->setText(tr("Available signal events:"));
    // The caption tells what the click does: the window is marked as noise and can be restored,
    // although the button's name speaks of removing.
    btnRemoveReflectionWindow->setText(tr("Add to noise"));
    style(btnRemoveReflectionWindow, "flat16IconStyle");
    btnRestoreReflectionWindow->setText(tr("Restore"));
    style(btnRestoreReflectionWindow, "flat16IconStyle");
    lblAvailableNoiseEvents->setText(tr("Found noise events:"));
    cbShowNoiseEvents->setText(tr("Show noise events"));
}

} // namespace LayoutElements::Analysis
