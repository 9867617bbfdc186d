#pragma once

#include <QCheckBox>
#include <QVariant>

namespace Widgets {

// In-place editor of a boolean attribute: Space toggles, Return, Enter or leaving commits, any
// other key abandons the edit.
class CheckBoxWidget : public QCheckBox
{
    Q_OBJECT

public:
    CheckBoxWidget(QWidget *parent, const QString &attributeFullPath,
                   const QVariant &attributeValue);
    ~CheckBoxWidget() override;

Q_SIGNALS:
    void resetDavModel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private Q_SLOTS:
    void checkBoxStateChanged(int state);

private:
    QString m_path;
    QVariant m_value;
    // Committed or abandoned: the focus loss that follows writes nothing.
    bool m_finished = false;
};

} // namespace Widgets
