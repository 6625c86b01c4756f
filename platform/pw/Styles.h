#pragma once
// Named styles of the framework, from the one style sheet of the resource
// tree ("platformres:styles.xml"). A style is a list of settings in the
// layout vocabulary, applied in order when an element takes the style.
//
// A style an element takes in its layout description is the element's base
// look: the settings the description gives the element itself outlast it,
// whether written before or after the style. A style given to an element
// afterwards restyles it: all its settings apply.
#include <string>
#include <string_view>
#include <vector>

#include "pw/Pw.h"
#include "pw/layout/LayoutDesc.h"

namespace lx::plat {

struct PwStyleDef {
  std::wstring strName;
  std::vector<PwSetting> settings;
};

class CStyles {
 public:
  static CStyles& Instance();

  // The style of that name; nullptr for a name the sheet lacks, which is
  // recorded (once) in UnknownNames. The sheet is read on first use.
  const PwStyleDef* Find(std::wstring_view name);
  bool IsKnown(std::wstring_view name);
  const std::vector<std::wstring>& UnknownNames() const { return m_unknown; }

  // Replaces the sheet with one given as text; false (and the sheet empty)
  // when the text is not a valid sheet.
  bool LoadSheet(std::string_view xml, std::string* pError);
  const std::string& LoadError() const { return m_strLoadError; }

  // Forgets the sheet and the unknown names; the next use reads the file.
  void Reset();

 private:
  CStyles() = default;
  void _EnsureLoaded();

  bool m_bLoaded = false;
  std::vector<PwStyleDef> m_styles;
  std::vector<std::wstring> m_unknown;
  std::string m_strLoadError;
};

// Applies a style's settings to an element: S_OK, S_FALSE for an unknown
// name (accepted and recorded), the first refusal otherwise. Inside a
// CPwDescribedElement of that element, the settings of the kinds its
// description gives are left out.
HRESULT ApplyPwStyle(IPwElement* pElement, LPCWSTR pszStyle);

class CPwNode;

// While the builder applies one element's description: that element and the
// settings the description gives it. A scope opened inside another (an
// element built while another's settings apply) gives the outer one back
// when it closes.
class CPwDescribedElement {
 public:
  struct Described {
    IPwElement* pElement = nullptr;
    CPwNode* pNode = nullptr;
    const std::vector<PwSetting>* pSettings = nullptr;
  };
  CPwDescribedElement(IPwElement* pElement, const std::vector<PwSetting>& settings);
  ~CPwDescribedElement();
  CPwDescribedElement(const CPwDescribedElement&) = delete;
  CPwDescribedElement& operator=(const CPwDescribedElement&) = delete;

 private:
  Described m_outer;
};

}  // namespace lx::plat
