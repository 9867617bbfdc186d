#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QString>

namespace CommonDRELM {

// The card that shows a whole entry. The base keeps the three style sheets; a derived card
// applies the one that fits its state and emits widgetSelected when it becomes selected.
class TRASTOR_EXPORT DataEntryDisplayWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    explicit DataEntryDisplayWidget(QWidget *parent = nullptr);
    ~DataEntryDisplayWidget() override;

public Q_SLOTS:
    virtual void deselectWidget();
    virtual void selectWidget();
    virtual void retranslateUi();
    virtual void setStylesheets(const QString &normal, const QString &hover,
                                const QString &selected);

Q_SIGNALS:
    void widgetSelected() const;

protected:
    QString getNormalStylesheet() const;
    QString getHoverStylesheet() const;
    QString getSelectedStylesheet() const;

private:
    QString m_normalStylesheet;
    QString m_hoverStylesheet;
    QString m_selectedStylesheet;
};

} // namespace CommonDRELM
