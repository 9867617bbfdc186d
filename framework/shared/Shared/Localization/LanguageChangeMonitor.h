#pragma once

#include <Shared/Export.h>

#include <QObject>

namespace Shared::Localization {

// Turns the application's language changes into retranslateUi(), until the framework's
// clean-up event reaches the application.
class QUENBY_EXPORT LanguageChangeMonitor : public QObject
{
    Q_OBJECT

public:
    explicit LanguageChangeMonitor(QObject *parent = nullptr);
    ~LanguageChangeMonitor() override;

Q_SIGNALS:
    void retranslateUi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Shared::Localization
