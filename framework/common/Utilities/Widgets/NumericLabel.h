#pragma once

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Utilities/Conversion/NamedConverter.h>

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;

namespace Ui {
class NumericLabel;
}

namespace Utilities::Widgets {

// Read-only display of one physical value, formatted by a named converter. A right-click
// offers automatic prefix choice, a fixed prefix or no conversion.
class QUENBY_EXPORT NumericLabel : public QWidget
{
    Q_OBJECT

public:
    explicit NumericLabel(QWidget *parent = nullptr);
    ~NumericLabel() override;

    // Binds the converter to the named specification; true when that specification exists.
    bool setup(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
               const QString &identification, const QMap<QString, QVariant> &options);
    // Puts the menu on top of the conversion menu, followed by a separator.
    bool addCustomSubMenu(QMenu *menu);

    double getValue() const;
    Utilities::Conversion::NamedConverter &getConverter();
    Utilities::Conversion::NamedConverter getConverter() const;
    Shared::Conversion::UnitConversion::SiPrefix getInputPrefix() const;
    QLabel *label() const;

    template<typename T> void setValue(const T &value)
    {
        setValueInternal(static_cast<double>(value));
    }

protected:
    // A language change formats the value anew, with the new language's numbers.
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void onActionTriggered(QAction *action);
    void onFixedPrefixActionTriggered(QAction *action);

private:
    void setValueInternal(const double &value);
    void initializeMenuInternal();
    void refreshRepresentation();

    Ui::NumericLabel *m_ui;
    QMenu *m_conversionMenu;
    QMenu *m_fixedPrefixMenu;
    QAction *m_automaticAction;
    QAction *m_fixedAction;
    QAction *m_noConversionAction;
    QActionGroup *m_conversionGroup;
    QActionGroup *m_prefixGroup;
    Utilities::Conversion::NamedConverter m_converter;
    double m_value = 0;
    QString m_representationName;
    QVariant m_representationParameter;
};

} // namespace Utilities::Widgets
