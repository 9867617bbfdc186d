#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Utilities/Conversion/NamedConverter.h>

#include <QLineEdit>
#include <QString>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

namespace Utilities::Widgets {

// A line edit for a physical value typed with SI prefix and unit. Typed text is committed after
// an edit pause, on Return or when the focus leaves, kept inside the converter's range and
// [minimum, maximum] and emitted as valueChanged. It is bound to no attribute.
class QUENBY_EXPORT FormattedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using ConverterPtr = std::shared_ptr<Utilities::Conversion::NamedConverter>;
    using CustomTextMethod = std::function<QString(const ConverterPtr &, const double &)>;

    explicit FormattedLineEdit(QWidget *parent = nullptr);
    ~FormattedLineEdit() override;

    // The shown text is not refreshed.
    void setConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &identification);
    ConverterPtr getConverter() const;

    void setValue(const double &value);
    double getValue() const;
    // Setting a limit commits the shown text again.
    void setMinimum(const double &minimum);
    double getMinimum() const;
    void setMaximum(const double &maximum);
    double getMaximum() const;
    void setEditTimeout(const int &milliseconds);
    int getEditTimeout() const;
    // Shows the method's text for each value instead of the converter's.
    void setCustomTextMethod(const CustomTextMethod &method);
    bool hasValidInput() const;

Q_SIGNALS:
    void valueChanged(double value);
    void editTimeoutChanged(int editTimeout);

private Q_SLOTS:
    void handleTextChangedInternal();
    void handleTextEditInternal();

private:
    bool checkInput(const QString &text) const;
    double getValueConvertedToInputPrefix(const QString &text, const double &fallback) const;

    ConverterPtr m_converter;
    QTimer m_editTimer;
    int m_editTimeout = 2000;
    double m_minimum = -std::numeric_limits<double>::infinity();
    double m_maximum = std::numeric_limits<double>::infinity();
    QString m_valueText;
    CustomTextMethod m_customTextMethod;
};

} // namespace Utilities::Widgets
