#pragma once

#include "DacSimpleMeasurementMode.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements::Measurement {

// A text of the simple mode, translated in its context.
QString SimpleModeText(const char *text);

// Holds the int at 1 for its lifetime (a message box of the element is open), then 0.
class ScopedAtomicIntLocker
{
public:
    explicit ScopedAtomicIntLocker(qint32 *value) : m_value(value) { *m_value = 1; }
    virtual ~ScopedAtomicIntLocker() { *m_value = 0; }
    ScopedAtomicIntLocker(const ScopedAtomicIntLocker &) = delete;
    ScopedAtomicIntLocker &operator=(const ScopedAtomicIntLocker &) = delete;

private:
    qint32 *m_value;
};

// The widgets of the simple mode's form.
struct DacSimpleMeasurementMode::Form
{
    void setupUi(DacSimpleMeasurementMode *element);
    void retranslateUi(QWidget *element);

    QStackedWidget *swSimpleMode = nullptr;
    QWidget *pageHvOnLabel = nullptr;
    QLabel *lblMissingHighVoltage = nullptr;
    QWidget *pageSimpleModeNavigation = nullptr;
    QToolButton *btnAutomaticTestStartStop = nullptr;
    QToolButton *btnPauseTest = nullptr;
    QFrame *fCurrentVoltage = nullptr;
    QLabel *lblCurrentVoltageCaption = nullptr;
    QLabel *lblCurrentVoltage = nullptr;
    QPushButton *btnAdvanced = nullptr;
    QWidget *wAdvanced = nullptr;
    QHBoxLayout *horizontalLayoutAttenuationSelection = nullptr;
    QLabel *labelCaptionTestDuration = nullptr;
    QLabel *lblDurationTest = nullptr;
    QGridLayout *gridLayoutAddComment = nullptr;
    QLabel *labelCaptionAddComment = nullptr;
    QHBoxLayout *horizontalLayoutHvReady = nullptr;
    QHBoxLayout *horizontalLayoutHvOn = nullptr;
    QFrame *fNextVoltage = nullptr;
    QLabel *lblNextVoltageCaption = nullptr;
    QLabel *lblNextVoltage = nullptr;
    QLabel *lblTimeToNextShot = nullptr;
    QProgressBar *pbFinishLevel = nullptr;
};

} // namespace LayoutElements::Measurement
