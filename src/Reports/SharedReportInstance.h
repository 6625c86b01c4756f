#pragma once
// The shared report instance: one per process, shared by its modules. The
// first module to ask publishes its address under a named file mapping;
// every later asker reads it from there. Its element reporter (null in an
// instance the plug-in made itself) labels elements for the host's reports.
#include <string>

#include "tallow/ElementReporter.h"
#include "win/Windows.h"

// "{3E180BF6-4481-45EA-8E17-CEDCB6414907}_<process id>".
std::wstring MakeSharedReportMappingName(DWORD dwProcessId);
// The view of this process's mapping, or null.
void* OpenSharedReportMapping(HANDLE* phMapping);
// Publishes pInstance unless a mapping of that name exists already.
void PublishSharedReportInstance(SharedReportInstance* pInstance);
// The process's instance; null only when a new one cannot be allocated.
SharedReportInstance* GetSharedReportInstance();
// The element reporter of the process's instance, or null. Callers keep
// their instance once they have one and skip every report without a reporter.
IElementReporter* GetSharedElementReporter(SharedReportInstance*& pCached);
