#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>

#include <QStringList>

// What the steps that start sub-sequences share: the execution context of the running execution
// and the list of sub-executions a step started without waiting for them.
namespace StepTypePlugins::Fennick {

// Reads the running execution's name and the configuration path of its execution context from
// the global step data; why one of them could not be read, empty when both were.
QString
SubExecutionsReadExecution(const Ambrisk::StepTypes::Interfaces::StepContextInterface::Ptr &context,
                           QString &executionName, QString &contextPath);

// The configuration's attribute queries; null while the framework core is missing.
Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr SubExecutionsAttributesQuery();

// The execution context that the attribute at the path holds; null when there is none.
Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr
SubExecutionsContextAt(Bramlet::AppConfig::Interfaces::AttributesQueryInterface &query,
                       const QString &path);

// Appends the identifiers to the step's list in the sequence data, "<step id>_subexecution_ids",
// kept as one text joined by ";"; empty entries are dropped when the list is read.
void SubExecutionsAppendAsynchronous(Ambrisk::StepTypes::Interfaces::StepContextInterface &context,
                                     const QStringList &identifiers);

} // namespace StepTypePlugins::Fennick
