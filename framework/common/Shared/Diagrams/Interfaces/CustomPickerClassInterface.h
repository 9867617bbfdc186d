#pragma once

#include <Shared/Diagrams/Interfaces/ToolSpecificationInterface.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QwtPlot;

namespace Shared::Diagrams::Interfaces {

// A picker behaviour chosen by the class of a picker specification (zooming, measuring, ...),
// created by name from the custom-picker repository.
//
// Some callers name these slots differently; they mean the same slots:
//   2  isInitialized: isValid
//   5  queryPicker: isAxisChangeAllowed
//   6  prepareReplot: refresh
//   7  initializePicker: initialize
//   8  hasEditWidgets: hasToolEditWidgets; 9 createEditWidgets: createToolEditWidgets
class QUENBY_INTERFACE CustomPickerClassInterface
{
public:
    CustomPickerClassInterface() {}
    CustomPickerClassInterface(const CustomPickerClassInterface &) {}
    CustomPickerClassInterface &operator=(const CustomPickerClassInterface &) { return *this; }

    // The class name the picker was created under.
    virtual QString getIdentification() const = 0;
    virtual QIcon getIcon() = 0;
    // A picker specification is bound.
    virtual bool isInitialized() = 0;
    virtual void setEnabled(const bool &enabled) = 0;
    virtual QString getTitleByLanguage(const QString &language) = 0;
    // A request about the axis (a QwtPlot::Axis in the value).
    virtual bool queryPicker(const int &request, const QVariant &value) = 0;
    virtual void prepareReplot() = 0;
    // False without context, specification or plot, or for a specification of another kind.
    virtual bool
    initializePicker(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                     const ToolSpecificationInterfaceConstPtr &specification, QwtPlot *plot) = 0;
    virtual bool hasEditWidgets() = 0;
    // Empty when hasEditWidgets is false.
    virtual QList<QPointer<QWidget>> createEditWidgets(QWidget *parent) = 0;

protected:
    virtual ~CustomPickerClassInterface() = 0;
};

inline CustomPickerClassInterface::~CustomPickerClassInterface()
{}

using CustomPickerClassInterfacePtr = std::shared_ptr<CustomPickerClassInterface>;
using CustomPickerClassInterfaceConstPtr = std::shared_ptr<const CustomPickerClassInterface>;

} // namespace Shared::Diagrams::Interfaces
