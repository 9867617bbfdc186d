#pragma once

#include <QProgressDialog>

namespace Utilities::ModelViews {

// The dialog that subtree operations and tree builds show while they run on the GUI thread:
// application-modal, without close or cancel button; each step repaints it.
class AttributeTreeProgress
{
public:
    AttributeTreeProgress(const QString &label, int count);
    ~AttributeTreeProgress();

    // Counts one attribute done and processes pending events.
    void advance();

private:
    QProgressDialog m_dialog;
    int m_done = 0;
};

} // namespace Utilities::ModelViews
