#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

namespace Utilities::ModelViews {

// The dialog that subtree operations and tree builds show while they run on the GUI thread:
// application-modal, without close or cancel button. It is brought up to date (and the event
// loop served) once per batch of steps, at the latest after a short time, and at the last step.
class AttributeTreeProgress
{
public:
    AttributeTreeProgress(const QString &label, int count);
    ~AttributeTreeProgress();

    // Counts one attribute done; processes pending events when the dialog is brought up to date.
    void advance();

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceShown;
    int m_done = 0;
    int m_shown = 0;
};

} // namespace Utilities::ModelViews
