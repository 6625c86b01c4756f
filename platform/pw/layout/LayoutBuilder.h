#pragma once
// The one builder of layout descriptions. For each element, depth first in
// description order: create it by its kind (the kind's class id as class and
// interface id); keep it when it is named; make its dock attach parameter;
// begin an update on it; SetPwFrameFlag172 1 (when the layout uses the
// bracket); attach it to its parent; apply its settings in their order (the
// name last when the layout says so); build its children; SetPwFrameFlag172 0
// and SetPwFrameSlot198 0 (bracket); end its update.
//
// A creation (of an element or a face table) or an attach that fails stops
// the build at once: what was built stays in the tree and in the kept
// references, and the elements still open are left open (bracket and
// update). A picture brush, colour brush or font that cannot be made stops
// it too where the layout's stop rule says so (by default a picture brush
// does, the others do not); otherwise it is handed over empty and the build
// goes on.
#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "pw/layout/LayoutDesc.h"

namespace lx::plat {

// Makes framework objects; Util::Pw::CreateObject when empty.
using PwObjectCreator = std::function<HRESULT(REFCLSID clsid, REFIID iid, void** ppv)>;

struct PwBuildResult {
  bool bOk = false;
  // One per named element of the layout (PwLayoutDesc::refNames), in build
  // order; empty where the build did not get that far.
  std::vector<CComPtr<IPwElement>> refs;
  std::size_t builtCount = 0;
  // The element whose creation failed (kind and name), when one did.
  std::string strFailedKind;
  std::wstring strFailedName;
  // Settings the framework refused ("TopFilterFrame anchor: 0x80070057"); the build goes on.
  std::vector<std::string> settingFailures;
};

// Create of a layout class around its build step: when the parent is not
// inside an update, an update on the parent around everything; one
// image-loading group around the build. Answers the build's result.
bool RunPwLayoutCreate(IPwElement* pParent, const std::function<bool()>& build);

// RunPwLayoutCreate around BuildPwLayout.
bool CreatePwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                    const PwObjectCreator& creator = {});

// The build alone, without the parent's update and the image group.
bool BuildPwLayout(const PwLayoutDesc& desc, IPwElement* pParent, PwBuildResult* pResult,
                   const PwObjectCreator& creator = {});

// Applies one setting through the element's named operations or its numbered
// settings. A face record that cannot be made is left out; *pbStop turns true
// when a face table cannot be made, or a brush or font the rule stops at; any
// other brush or font that cannot be made is handed over empty.
HRESULT ApplyPwSetting(IPwElement* pElement, const PwSetting& setting, const PwObjectCreator& creator = {},
                       bool* pbStop = nullptr, const PwStopRule& rule = {});

}  // namespace lx::plat
