/*
 * Turns a named attribute of an item record into display text by way of stored templates.
 * GetCommonParseAttribute builds lookup keys from specific to general and tries them in turn with
 * GetItemAttribute, which fetches the template under a key, splits it into fields and takes the
 * first field that yields text from the record. Fields with a date, count, time or "T[" marker go
 * through a formatter first. The out value doubles as the stop signal: once it is filled the loops
 * end and chained reads leave it alone. Key lists and field lists are cached in the shared
 * CVideoStoreCommonHelper.
 */
#include "ChannelData/ChannelItemAttributes.h"
#include "Records/RkRecord.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelData/CountWithUnit.h"

#include <climits>
#include <cwchar>
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/Number.h"
#include "ledger/CommonInfo.h"
#include "tallow/ParseValueParam.h"
#include "tallow/VideoStoreCommonHelper.h"
#include "ChannelData/ChannelDataLookups.h"

namespace {

// The first three are both the markers searched for in a field and the kinds returned to the
// caller. "T[]" is only returned; its fields are recognised by "T[" and "]" separately.
const wchar_t kKindPublishDate[] = L"TPublishDate";
const wchar_t kKindPlayCount[] = L"TPlayCount";
const wchar_t kKindPlayTime[] = L"TPlayTime";
const wchar_t kKindEmbedded[] = L"T[]";

// These templates are the value itself and not the name of a record key. The whole text has to
// match, so "10" is still taken as a field.
bool IsLiteralTemplate(const std::wstring& text) {
  static const wchar_t* const kLiterals[] = {L"0", L"1", L"看正片", L"看更多", L"看完整版"};
  for (const wchar_t* literal : kLiterals)
    if (text == literal) return true;
  return false;
}

// The record key of a formatting field: the field without its marker,
// "T[", "]", "(", ")" and ",".
CString PlaceholderKey(CString field, const wchar_t* marker) {
  // "TPlayCount(T[views])" becomes "(T[views])", then "(views])", "(views)" and at last "views".
  // The signs are removed wherever they stand, so a formatting field names a single key.
  field.Replace(marker, L"");
  field.Replace(L"T[", L"");
  field.Replace(L"]", L"");
  field.Replace(L"(", L"");
  field.Replace(L")", L"");
  field.Replace(L",", L"");
  return field;
}

std::shared_ptr<const std::vector<std::wstring>> BuildKeyList(const CString& name, const CString& type, long tmpl,
                                                              const CString& cname) {
  const CString strTemplate = tmpl > 0 ? lx::FormatWin(L"&template=%d", static_cast<int>(tmpl)) : CString(L"&template=");
  const CString strNoTemplate(L"&template=");
  auto keys = std::make_shared<std::vector<std::wstring>>();
  keys->reserve(8);
  auto add = [&](const CString& t, const CString& m, const CString& c) {
    keys->push_back((name + L"&type=" + t + m + L"&cname=" + c).str());
  };
  const bool hasType = !type.IsEmpty();
  const bool hasTemplate = tmpl > 0;
  const bool hasControl = !cname.IsEmpty();
  // The order is the priority: type outranks template number, which outranks control name. For
  // name "title", type "2", template 21 and control "c" the first key is
  // "title&type=2&template=21&cname=c", the fifth "title&type=&template=21&cname=c" and the eighth
  // plain "title". Parts that are missing drop their combinations, so no key appears twice.
  if (hasType && hasTemplate && hasControl) add(type, strTemplate, cname);
  if (hasType && hasTemplate) add(type, strTemplate, CString());
  if (hasType && hasControl) add(type, strNoTemplate, cname);
  if (hasType) add(type, strNoTemplate, CString());
  if (hasTemplate && hasControl) add(CString(), strTemplate, cname);
  if (hasTemplate) add(CString(), strTemplate, CString());
  if (hasControl) add(CString(), strNoTemplate, cname);
  keys->push_back(name.str());
  return keys;
}

}  // namespace

CString FormatItemPublishDate(IRkData* pItem, CString strField) {
  if (!pItem || strField.IsEmpty()) return CString();
  CComBSTR cid;
  // The date is shown only for an item that has a cid; the cid itself does not enter the text.
  GetItemCid(pItem, cid);
  if (cid.IsEmpty()) return CString();
  CString date = rk_record::Text(pItem, PlaceholderKey(strField, kKindPublishDate));
  if (date.IsEmpty()) return CString();
  // Ten characters are a bare date such as "2024-05-01". A longer "2024-05-01 20:00:00" is cut at
  // the blank to the same text, and a longer one without a blank gives nothing.
  if (date.GetLength() > 10) {
    const int blank = date.Find(L' ');
    date = blank >= 0 ? date.Left(blank) : CString();
  }
  if (date.IsEmpty() || date == L"0000-00-00") return CString();
  return date + L" 期";
}

CString FormatItemPlayCount(IRkData* pItem, CString strField) {
  if (!pItem || strField.IsEmpty()) return CString();
  const CString count = rk_record::Text(pItem, PlaceholderKey(strField, kKindPlayCount));
  if (count.IsEmpty() || count == L"0") return CString();
  return CutCountWithUnit(count);
}

CString FormatItemPlayTime(IRkData* pItem, CString strField) {
  if (!pItem || strField.IsEmpty()) return CString();
  const CString text = rk_record::Text(pItem, PlaceholderKey(strField, kKindPlayTime));
  if (text.IsEmpty() || text == L"0") return CString();
  // Read as the host's 32-bit long is read: clamped at its limits.
  const long long s = lx::LeadingInteger(text.GetString(), INT_MIN, INT_MAX);
  // More than a day of seconds gives nothing; 86400 itself still passes and reads "24:00:00".
  if (s > 86400) return CString();
  const int secs = static_cast<int>(s);
  // 3725 seconds give "01:02:05", while 125 seconds stay below the hour and give "02:05".
  if (secs >= 3600) return lx::FormatWin(L"%.2d:%.2d:%.2d", secs / 3600, (secs / 60) % 60, secs % 60);
  return lx::FormatWin(L"%.2d:%.2d", (secs / 60) % 60, secs % 60);
}

CString ReplaceItemPlaceholders(IRkData* pItem, CString strField) {
  // Without an item the field comes back unchanged, tokens included, whereas the three formatters
  // above return the empty text.
  if (!pItem || strField.IsEmpty()) return strField;
  // Each token is replaced once, left to right; a value is inserted as it
  // is and never searched again, so a value holding "T[key]" (its own key
  // included) cannot make the replacement run for ever.
  const std::wstring& text = strField.str();
  std::wstring out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = text.find(L"T[", pos);
    if (open == std::wstring::npos) break;
    // The search starts at pos and not at the token, so a "]" standing before the next "T[" ends
    // the replacement and the rest is copied as it is.
    const std::size_t close = text.find(L']', pos);
    if (close == std::wstring::npos || close <= open) break;
    CString key(text.substr(open, close - open + 1));
    key.Replace(L"T[", L"");
    key.Replace(L"]", L"");
    const CString value = rk_record::Text(pItem, key);
    // One token without a usable value drops the whole text, also the part already put together:
    // "T[a]/T[b]" with a "5" and b "0" gives nothing rather than "5/".
    if (value.IsEmpty() || value == L"0" || value == L"0000-00-00") return CString();
    out.append(text, pos, open - pos);
    out += value.str();
    pos = close + 1;
  }
  // Copies what follows the last replaced token, or the whole field when no token was found.
  out.append(text, pos, std::wstring::npos);
  return CString(std::move(out));
}

CString GetItemAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, const CString& strDefault) {
  if (!bstrValue.IsEmpty() || strName.IsEmpty()) return CString();
  const std::shared_ptr<const std::wstring> spTemplate = business::GetCommonInfoRef(strName.str(), strDefault.str());
  if (!spTemplate || spTemplate->empty()) return CString();
  const std::wstring& templateText = *spTemplate;
  // For names holding "filteCidList" the template is the value as it stands, so it must not be
  // split at its semicolons.
  if (IsLiteralTemplate(templateText) || strName.Find(L"filteCidList") >= 0) {
    bstrValue = templateText;
    return CString();
  }

  CVideoStoreCommonHelper* helper = CVideoStoreCommonHelper::GetInstance();
  CVideoStoreCommonHelper::StringList fields = helper->GetCommonParseAttributeFieldListCache(templateText);
  // The split depends only on the template text, so it is cached under that text and shared by all
  // items using the template. An empty cached list counts as absent and is parsed again.
  if (!fields || fields->empty()) {
    auto parsed = std::make_shared<std::vector<std::wstring>>();
    Kiro_ParseValueParamToVector(templateText, *parsed, L";");
    fields = parsed;
    helper->SetCommonParseAttributeFieldListCache(templateText, fields);
  }

  for (const std::wstring& fieldText : *fields) {
    // With a null item every field is skipped, so only the verbatim templates above can give a
    // value then.
    if (fieldText.empty() || !pItem) continue;
    const CString field(fieldText);
    const wchar_t* kind = nullptr;
    CString formatted;
    // The first marker that matches decides, and the named kinds are tested before the general
    // one: "TPlayTime(T[duration])" also holds "T[" and "]" but has to be formatted as a time.
    if (field.Find(kKindPublishDate) >= 0) {
      kind = kKindPublishDate;
      formatted = FormatItemPublishDate(pItem, field);
    } else if (field.Find(kKindPlayCount) >= 0) {
      kind = kKindPlayCount;
      formatted = FormatItemPlayCount(pItem, field);
    } else if (field.Find(kKindPlayTime) >= 0) {
      kind = kKindPlayTime;
      formatted = FormatItemPlayTime(pItem, field);
    } else if (field.Find(L"T[") >= 0 && field.Find(L"]") >= 0) {
      kind = kKindEmbedded;
      formatted = ReplaceItemPlaceholders(pItem, field);
    }
    if (kind) {
      bstrValue = formatted.str();
      if (!bstrValue.IsEmpty()) return CString(kind);
    }
    // A placeholder that produced nothing is read as a plain key too.
    bstrValue = rk_record::Bstr(pItem, field);
    if (!bstrValue.IsEmpty()) return CString();
  }
  return CString();
}

void GetItemCid(IRkData* pItem, CComBSTR& bstrCid) { GetItemAttribute(pItem, bstrCid, L"cid", CString()); }

void GetItemVid(IRkData* pItem, CComBSTR& bstrVid) { GetItemAttribute(pItem, bstrVid, L"vid", CString()); }

CString GetCommonParseAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, const CString& strType,
                                long lTemplateNo, const CString& strControlName) {
  if (!bstrValue.IsEmpty()) return CString();
  business::InitCommonParseAttrMap();
  CVideoStoreCommonHelper* helper = CVideoStoreCommonHelper::GetInstance();
  CVideoStoreCommonHelper::StringList keys =
      helper->GetCommonParseAttributeExCache(strName.str(), strType.str(), lTemplateNo, strControlName.str());
  // The key list depends on these four arguments and not on the item, so items of one type under
  // one control name share it.
  if (!keys || keys->empty()) {
    keys = BuildKeyList(strName, strType, lTemplateNo, strControlName);
    helper->SetCommonParseAttributeExCache(strName.str(), strType.str(), lTemplateNo, strControlName.str(), keys);
  }
  CString kind;
  for (const std::wstring& key : *keys) {
    kind = GetItemAttribute(pItem, bstrValue, CString(key), CString());
    // The most specific key that yields a text wins; a key whose template exists but finds nothing
    // in this item lets the next key try.
    if (!bstrValue.IsEmpty()) return kind;
  }
  return CString();
}

void GetItemTitle(IRkData* pItem, CComBSTR& bstrTitle, int nColumnMode) {
  if (!pItem) return;
  // Here the title is composed from record fields and replaces a text already in bstrTitle. Kind
  // "10" joins "_column" and "title" with one blank and needs both; other kinds join the title and
  // its detail with two. When nothing is composed, bstrTitle keeps its old text and, if that is
  // empty, the template lookup below follows.
  if (nColumnMode == kColumnModeTicketsMovie) {
    CString kind = rk_record::Text(pItem, L"strType");
    if (kind.IsEmpty()) kind = rk_record::Text(pItem, L"_type");
    if (kind == L"10") {
      const CString column = rk_record::Text(pItem, L"_column");
      const CString name = rk_record::Text(pItem, L"title");
      if (!column.IsEmpty() && !name.IsEmpty()) bstrTitle = (column + L" " + name).str();
    } else {
      CString t = rk_record::Text(pItem, L"_title");
      if (t.IsEmpty()) t = rk_record::Text(pItem, L"title");
      if (!t.IsEmpty()) bstrTitle = (t + L"  " + rk_record::Text(pItem, L"_c_title_detail")).str();
    }
  }
  if (!bstrTitle.IsEmpty()) return;
  const CString type = rk_record::Text(pItem, L"type");
  const CString controlName(GetItemStrEname(pItem));
  // The column mode serves as the template number, so a mode can have its own title template.
  GetCommonParseAttribute(pItem, bstrTitle, L"title", type, nColumnMode, controlName);
}

int GetItemTypeInt(IRkData* pItem) {
  if (!pItem) return 0;
  return lx::LeadingInt(rk_record::Text(pItem, L"type").GetString());
}

void GetItemColumnId(IRkData* pItem, CComBSTR& bstrColumnId) {
  if (!pItem || !bstrColumnId.IsEmpty()) return;
  bstrColumnId = rk_record::Bstr(pItem, L"column_id");
  if (bstrColumnId.IsEmpty() || bstrColumnId == L"0") bstrColumnId = rk_record::Bstr(pItem, L"lid");
  // A "0" can only have come from "lid" here, since a "0" in "column_id" was replaced one line
  // earlier.
  if (bstrColumnId == L"0") bstrColumnId.Empty();
}

CString GetItemCommonAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, long lTemplateNo) {
  if (!bstrValue.IsEmpty()) return CString();
  CString type = rk_record::Text(pItem, L"type");
  // The borrowed type only helps to choose the lookup keys; the value is still read from pItem.
  if (type.IsEmpty()) type = rk_record::Text(rk_record::Related(pItem, 2), L"type");
  return GetCommonParseAttribute(pItem, bstrValue, strName, type, lTemplateNo, GetItemStrEname(pItem));
}

IRkData* GetNestedDataItem(IRkData* pList, int i, int j, int k) {
  IRkData* pNode = pList;
  for (int index : {i, j, k}) {
    // Each level is checked before it is entered, so a null list, a negative index, one past the
    // end or a child that could not be fetched ends in null.
    if (!pNode || index < 0 || index >= pNode->GetChildCount()) return nullptr;
    CComPtr<IRkData> spChild;
    pNode->GetChildAt(index, &spChild);
    // The parent keeps the child alive.
    pNode = spChild;
  }
  return pNode;
}

namespace {

// Takes null and returns null, so that calls can be nested to climb several levels without a check
// between them.
CComPtr<IRkData> ItemParentOf(IRkData* p) {
  CComPtr<IRkData> sp;
  if (p) p->GetParent(&sp);
  return sp;
}

}  // namespace

void FormatPicItemInfo(IRkData* pItem, CString& strOut) {
  if (!pItem) return;
  CComPtr<IRkData> spControl = ItemParentOf(ItemParentOf(pItem));
  CComPtr<IRkData> spColumn = ItemParentOf(spControl);
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  const CString strColumnName = spColumn ? rk_record::Text(spColumn, L"strName") : CString();
  const CString strControlName = spControl ? rk_record::Text(spControl, L"strEname") : CString();
  const int nColumnId = spColumn ? rk_record::Number(spColumn, L"iId", 0) : 0;
  const int nControlId = spControl ? rk_record::Number(spControl, L"iId", 0) : 0;
  // Missing ancestors leave empty names and zero ids, so the line keeps the same fields for every
  // item. The pointers passed in belong to texts that live until this statement ends.
  strOut = CString(lx::FormatWin(L"columnname=%s, itemindex=%d, cid=%s, vid=%s, pid=%s, controlname=%s, "
                                 L"columnid=%d, controlid=%d",
                                 strColumnName.GetString(), pItem->GetIndex(), bstrCid.str().c_str(),
                                 bstrVid.str().c_str(), rk_record::Text(pItem, L"live_id").GetString(),
                                 strControlName.GetString(), nColumnId, nControlId)
                       .c_str());
}
