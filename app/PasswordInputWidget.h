#pragma once

#include "CapsLockState.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QString>

#include <memory>

namespace Ui {
class PasswordInputWidget;
}

// Takes the advanced-settings password and hands on only its salted digest, once: on
// submission, or for the empty entry when it is destroyed without one.
class PasswordInputWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    PasswordInputWidget(const QString &prefix, const QCryptographicHash::Algorithm &algorithm);
    ~PasswordInputWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void passwordEntered(QString strPasswordHash);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The Caps Lock key let go over the widget ends its hold.
    void keyReleaseEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void on_pushButton_clicked();
    void on_edtPassword_returnPressed();

private:
    void retranslate();
    void updateCapsLockWarning();
    void submit();
    QString digest(const QString &password) const;

    std::unique_ptr<Ui::PasswordInputWidget> m_ui;
    QString m_prefix;
    QCryptographicHash::Algorithm m_algorithm;
    QAtomicInt m_sent = 0;
    CapsLockKeyEvents m_capsLock;
};
