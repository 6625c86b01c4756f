#include "CustomControls/SkiaBitmap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <numbers>

#include "com/FileBytes.h"
#include "com/Text.h"
#include "glint32/Glint32.h"
#include "mivobase/ImageType.h"
#include "pel/PelImage.h"
#include "pw/PwPictures.h"
#include "pw/PwUtil.h"
#include "pw/Resources.h"
#include "skia/SkiaBlur.h"

SkiaRect* RectToSkiaRect(SkiaRect* pOut, const RECT& rc) {
  pOut->x = static_cast<float>(rc.left);
  pOut->y = static_cast<float>(rc.top);
  pOut->width = static_cast<float>(rc.right - rc.left);
  pOut->height = static_cast<float>(rc.bottom - rc.top);
  return pOut;
}

bool SkiaSizeAllowed(std::int64_t cx, std::int64_t cy) {
  return cx >= 1 && cy >= 1 && cx <= kSkiaMaxSide && cy <= kSkiaMaxSide && cx * cy <= lx::plat::kMaxDecodedPixels;
}

namespace {

cairo_surface_t* NewSurface(int cx, int cy) {
  if (!SkiaSizeAllowed(cx, cy)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

void SetSourceArgb(cairo_t* cr, std::uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

}  // namespace

// --- SkiaBitmap ------------------------------------------------------------------

SkiaBitmap::SkiaBitmap(int cx, int cy, int, int) : m_pSurface(NewSurface(cx, cy)) {}

SkiaBitmap::SkiaBitmap(void* pPixels, int cx, int cy, int) {
  if (!pPixels || !SkiaSizeAllowed(cx, cy)) return;
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(pPixels), CAIRO_FORMAT_ARGB32, cx, cy, cx * 4);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  m_pSurface = s;
}

SkiaBitmap::SkiaBitmap(cairo_surface_t* pSurface) {
  if (!pSurface || cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(pSurface) != CAIRO_FORMAT_ARGB32 ||
      cairo_image_surface_get_stride(pSurface) != cairo_image_surface_get_width(pSurface) * 4)
    return;
  m_pSurface = cairo_surface_reference(pSurface);
}

SkiaBitmap::SkiaBitmap(const void* pData, std::size_t nLength) {
  if (!pData || nLength == 0) return;
  // The decoders check the header's size before they allocate anything.
  const lx::plat::PwPictureRef picture =
      lx::plat::PwDecodePicture(std::string_view(static_cast<const char*>(pData), nLength), 0, 0, nullptr);
  if (!picture || picture->Empty()) return;
  cairo_surface_t* s = picture->FrameAt(0).surface;
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 ||
      cairo_image_surface_get_stride(s) != cairo_image_surface_get_width(s) * 4)
    return;
  m_pSurface = cairo_surface_reference(s);
}

SkiaBitmap::~SkiaBitmap() {
  if (m_pSurface) {
    cairo_surface_flush(m_pSurface);
    cairo_surface_destroy(m_pSurface);
  }
}

int SkiaBitmap::Width() const { return m_pSurface ? cairo_image_surface_get_width(m_pSurface) : 0; }
int SkiaBitmap::Height() const { return m_pSurface ? cairo_image_surface_get_height(m_pSurface) : 0; }

std::uint32_t* SkiaBitmap::Pixels() const {
  if (!m_pSurface) return nullptr;
  cairo_surface_flush(m_pSurface);
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_pSurface));
}

void SkiaBitmap::PixelsChanged() {
  if (m_pSurface) cairo_surface_mark_dirty(m_pSurface);
}

void SkiaBitmap::EraseColor(std::uint32_t argb) {
  if (!m_pSurface) return;
  cairo_t* cr = cairo_create(m_pSurface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSourceArgb(cr, argb);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(m_pSurface);
}

void CopyDibToTexture(const SkiaBitmap& picture, HGLTEXTURE hTexture) {
  void* pBits = nullptr;
  int nPitch = 0;
  SIZE size{};
  if (picture.IsNull() || !LockTextureBitsEx(hTexture, &pBits, &nPitch, &size) || !pBits) return;
  if (size.cx == picture.Width() && size.cy == picture.Height()) {
    const auto* pFrom = reinterpret_cast<const unsigned char*>(picture.Pixels());
    for (int y = 0; y < size.cy; ++y)
      std::memcpy(static_cast<unsigned char*>(pBits) + std::size_t(y) * nPitch, pFrom + std::size_t(y) * size.cx * 4,
                  std::size_t(size.cx) * 4);
    SetTextureFilter(hTexture, 0x1000000);
  }
  UnlockTextureBits(hTexture, 0, 1);
}

// --- SkiaPath --------------------------------------------------------------------

void SkiaPath::AddRectangle(const SkiaRect& r) { m_ops.push_back(Op{Op::Rect, r, 0, 0, {}}); }
void SkiaPath::AddRoundRect(const SkiaRect& r, float rx, float ry) { m_ops.push_back(Op{Op::Round, r, rx, ry, {}}); }
void SkiaPath::AddEllipse(const SkiaRect& r) { m_ops.push_back(Op{Op::Ellipse, r, 0, 0, {}}); }
void SkiaPath::AddArc(const SkiaRect& r, float fStart, float fSweep) {
  m_ops.push_back(Op{Op::Arc, r, fStart, fSweep, {}});
}
void SkiaPath::AddPolygon(const std::vector<std::pair<float, float>>& points) {
  m_ops.push_back(Op{Op::Polygon, SkiaRect{}, 0, 0, points});
}

namespace {

// The arc of the oval inscribed in r, angles in degrees (y grows down, so a
// positive sweep turns clockwise on screen).
void OvalArc(cairo_t* cr, const SkiaRect& r, double dStart, double dSweep) {
  if (r.width <= 0 || r.height <= 0) return;
  const double rad = std::numbers::pi / 180.0;
  cairo_save(cr);
  cairo_translate(cr, r.x + r.width / 2.0, r.y + r.height / 2.0);
  cairo_scale(cr, r.width / 2.0, r.height / 2.0);
  if (dSweep >= 0) cairo_arc(cr, 0, 0, 1, dStart * rad, (dStart + dSweep) * rad);
  else cairo_arc_negative(cr, 0, 0, 1, dStart * rad, (dStart + dSweep) * rad);
  cairo_restore(cr);
}

}  // namespace

void SkiaPath::Apply(cairo_t* cr) const {
  cairo_new_path(cr);
  for (const Op& op : m_ops) {
    const SkiaRect& r = op.r;
    switch (op.kind) {
      case Op::Rect:
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        break;
      case Op::Round: {
        const double rx = std::clamp<double>(op.a, 0, r.width / 2.0), ry = std::clamp<double>(op.b, 0, r.height / 2.0);
        if (rx <= 0 || ry <= 0) {
          cairo_rectangle(cr, r.x, r.y, r.width, r.height);
          break;
        }
        cairo_new_sub_path(cr);
        OvalArc(cr, SkiaRect{r.x + r.width - float(2 * rx), r.y, float(2 * rx), float(2 * ry)}, -90, 90);
        OvalArc(cr, SkiaRect{r.x + r.width - float(2 * rx), r.y + r.height - float(2 * ry), float(2 * rx), float(2 * ry)},
                0, 90);
        OvalArc(cr, SkiaRect{r.x, r.y + r.height - float(2 * ry), float(2 * rx), float(2 * ry)}, 90, 90);
        OvalArc(cr, SkiaRect{r.x, r.y, float(2 * rx), float(2 * ry)}, 180, 90);
        cairo_close_path(cr);
        break;
      }
      case Op::Ellipse:
        cairo_new_sub_path(cr);
        OvalArc(cr, r, 0, 360);
        cairo_close_path(cr);
        break;
      case Op::Arc:
        cairo_new_sub_path(cr);
        OvalArc(cr, r, op.a, op.b);
        cairo_close_path(cr);
        break;
      case Op::Polygon:
        if (op.points.empty()) break;
        cairo_move_to(cr, op.points[0].first, op.points[0].second);
        for (std::size_t i = 1; i < op.points.size(); ++i) cairo_line_to(cr, op.points[i].first, op.points[i].second);
        cairo_close_path(cr);
        break;
    }
  }
}

std::string SkiaPath::Describe() const {
  std::string out;
  auto num = [&out](float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(f));
    out.append(buf);
  };
  auto rect = [&](const SkiaRect& r) {
    num(r.x);
    out.push_back(',');
    num(r.y);
    out.push_back(' ');
    num(r.width);
    out.push_back('x');
    num(r.height);
  };
  for (const Op& op : m_ops) {
    switch (op.kind) {
      case Op::Rect:
        out.append("rect ");
        rect(op.r);
        break;
      case Op::Round:
        out.append("round ");
        rect(op.r);
        out.append(" r");
        num(op.a);
        out.push_back(',');
        num(op.b);
        break;
      case Op::Ellipse:
        out.append("ellipse ");
        rect(op.r);
        break;
      case Op::Arc:
        out.append("arc ");
        rect(op.r);
        out.append(" from ");
        num(op.a);
        out.append(" sweep ");
        num(op.b);
        break;
      case Op::Polygon:
        out.append("polygon");
        for (const auto& [x, y] : op.points) {
          out.push_back(' ');
          num(x);
          out.push_back(',');
          num(y);
        }
        break;
    }
    out.push_back('\n');
  }
  return out;
}

// --- SkiaGraphics ----------------------------------------------------------------

SkiaGraphics::SkiaGraphics(SkiaBitmap& target) {
  if (target.IsNull()) return;
  m_cr = cairo_create(target.Surface());
}

SkiaGraphics::SkiaGraphics(cairo_t* cr, const SkiaRect& r) : m_pTarget(cr), m_rect(r) {
  if (!cr) return;
  m_pOffscreen = NewSurface(static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height));
  if (!m_pOffscreen) return;
  m_cr = cairo_create(m_pOffscreen);
  cairo_rectangle(m_cr, r.x, r.y, r.width, r.height);
  cairo_clip(m_cr);
}

SkiaGraphics::~SkiaGraphics() {
  if (m_cr) cairo_destroy(m_cr);
  if (m_pOffscreen) {
    cairo_surface_flush(m_pOffscreen);
    const int x = static_cast<int>(m_rect.x), y = static_cast<int>(m_rect.y);
    const int w = static_cast<int>(m_rect.x + m_rect.width) - x, h = static_cast<int>(m_rect.y + m_rect.height) - y;
    cairo_save(m_pTarget);
    cairo_rectangle(m_pTarget, x, y, w, h);
    cairo_clip(m_pTarget);
    cairo_set_operator(m_pTarget, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(m_pTarget, m_pOffscreen, 0, 0);
    cairo_paint(m_pTarget);
    cairo_restore(m_pTarget);
    cairo_surface_destroy(m_pOffscreen);
  }
}

void SkiaGraphics::DrawBitmap(const SkiaBitmap& bitmap, const SkiaRect& src, const SkiaRect& dst, int nMode,
                              const SkiaPaint* pPaint) {
  if (!m_cr || bitmap.IsNull() || src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
  if (pPaint && (pPaint->fBlurSigmaX > 0 || pPaint->fBlurSigmaY > 0)) {
    // The picture is drawn into a layer of the target's size, blurred there
    // (edges clamped, so the picture keeps its colours to the borders) and
    // laid over the target.
    cairo_surface_t* pTarget = cairo_get_target(m_cr);
    cairo_surface_t* pLayer = NewSurface(cairo_image_surface_get_width(pTarget), cairo_image_surface_get_height(pTarget));
    if (!pLayer) return;
    {
      SkiaBitmap layer(pLayer);
      SkiaGraphics g(layer);
      g.SetResizeMethod(m_nResizeMethod);
      g.DrawBitmap(bitmap, src, dst, nMode);
    }
    lx::plat::GaussianBlurSurface(pLayer, pPaint->fBlurSigmaX, pPaint->fBlurSigmaY);
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, pLayer, 0, 0);
    cairo_paint_with_alpha(m_cr, std::clamp(pPaint->nAlpha, 0, 255) / 255.0);
    cairo_restore(m_cr);
    cairo_surface_destroy(pLayer);
    return;
  }
  cairo_save(m_cr);
  cairo_rectangle(m_cr, dst.x, dst.y, dst.width, dst.height);
  cairo_clip(m_cr);
  cairo_translate(m_cr, dst.x, dst.y);
  cairo_scale(m_cr, dst.width / src.width, dst.height / src.height);
  cairo_set_source_surface(m_cr, bitmap.Surface(), -src.x, -src.y);
  // Outside the bitmap nothing is drawn (no edge repeat).
  cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_NONE);
  cairo_pattern_set_filter(cairo_get_source(m_cr),
                           m_nResizeMethod == kSkiaResizeNearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  const int nAlpha = pPaint ? std::clamp(pPaint->nAlpha, 0, 255) : 255;
  cairo_paint_with_alpha(m_cr, nAlpha / 255.0);
  cairo_restore(m_cr);
}

void SkiaGraphics::FillRect(const SkiaRect& r, std::uint32_t argb, int) {
  if (!m_cr) return;
  cairo_save(m_cr);
  cairo_rectangle(m_cr, r.x, r.y, r.width, r.height);
  SetSourceArgb(m_cr, argb);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

void SkiaGraphics::Save() {
  if (m_cr) cairo_save(m_cr);
}
void SkiaGraphics::Restore() {
  if (m_cr) cairo_restore(m_cr);
}

void SkiaGraphics::SetClipPath(const SkiaPath& path, int nMode, bool bAntiAlias) {
  if (!m_cr) return;
  cairo_set_antialias(m_cr, bAntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (nMode == SkiaClip_Difference) {
    // Everything but the path: the clip's extents around it, even-odd.
    double x1, y1, x2, y2;
    cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
    path.Apply(m_cr);
    cairo_rectangle(m_cr, x1, y1, x2 - x1, y2 - y1);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_cr);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    return;
  }
  // Replace: the path alone (an offscreen reaches its target only within its rectangle).
  cairo_reset_clip(m_cr);
  path.Apply(m_cr);
  cairo_clip(m_cr);
}

// --- SkiaBitmapEx ----------------------------------------------------------------

namespace SkiaEx {

namespace {

// The file a resource name or path names; downloaded pictures come as paths.
std::string ResolvePicturePath(const std::wstring& name) {
  std::string path = lx::plat::CResources::Instance().ResolvePath(name);
  if (path.empty() && name.find(L':') == std::wstring::npos) {
    std::error_code ec;
    const std::string file = lx::WideToUtf8(name);
    if (std::filesystem::is_regular_file(file, ec)) path = file;
  }
  return path;
}

}  // namespace

bool ReadWholeStub(PelIOStub* pStub, std::string* pBuffer) { return lx::plat::ReadWholePelStream(pStub, pBuffer); }

SkiaBitmapEx::SkiaBitmapEx(const std::wstring& path) { Load(path); }

SkiaBitmapEx::SkiaBitmapEx(BSTR bstrPath) {
  if (bstrPath) Load(std::wstring(lx::com::BstrView(bstrPath)));
}

SkiaBitmapEx::SkiaBitmapEx(int cx, int cy, int nFlag) { _NewPixels(cx, cy, nFlag); }

SkiaBitmapEx::~SkiaBitmapEx() = default;

void SkiaBitmapEx::_NewPixels(int cx, int cy, int nFlag) {
  m_spBitmap.reset();
  m_pPixels = SkiaSizeAllowed(cx, cy) ? std::calloc(std::size_t(cx) * std::size_t(cy), 4) : nullptr;
  if (!m_pPixels) return;
  // The bitmap frees the pixels when its last holder lets go, so a bitmap
  // handed out stays drawable after this object is gone.
  void* pPixels = m_pPixels;
  m_spBitmap = std::shared_ptr<SkiaBitmap>(new SkiaBitmap(pPixels, cx, cy, nFlag), [pPixels](SkiaBitmap* p) {
    delete p;
    std::free(pPixels);
  });
}

bool SkiaBitmapEx::IsPelImageType(int nType) {
  return nType == Helpers::LxImageType_Gif || nType == Helpers::LxImageType_Ico ||
         nType == Helpers::LxImageType_Tiff || nType == Helpers::LxImageType_Heif;
}

bool SkiaBitmapEx::Load(const std::wstring& path) {
  const std::string file = path.empty() ? std::string() : ResolvePicturePath(path);
  PelIOStub* pStub = file.empty() ? nullptr : pelCreateStub(file.c_str());
  std::string buffer;
  bool bResult = false;
  if (ReadWholeStub(pStub, &buffer)) {
    const Helpers::LxImageType type = base::GetImageTypeByData(buffer.data(), buffer.size());
    if (!IsPelImageType(type)) bResult = DecodeWithSkia(buffer.data(), buffer.size());
    // The stub was rewound by ReadWholeStub.
    if (!bResult) bResult = DecodeWithPel(pStub);
  }
  pelDeleteStub(pStub);
  return bResult;
}

bool SkiaBitmapEx::DecodeWithSkia(const void* pData, std::size_t nLength) {
  m_spBitmap = std::make_shared<SkiaBitmap>(pData, nLength);
  return m_spBitmap && !m_spBitmap->IsNull() && m_spBitmap->Width() >= 1 && m_spBitmap->Height() >= 1;
}

bool SkiaBitmapEx::DecodeWithPel(PelIOStub* pStub) {
  PelDecoderRecord record;
  pelCreateDecoder(&record);
  record.pStub = pStub;
  record.bOpen = 1;
  record.fDpiScale = static_cast<float>(Util::Pw::DPI::GetDPIScale());
  pelReadImageInfo(&record);
  const int cx = record.nWidth, cy = record.nHeight;
  // The reported size is checked before the pixels are allocated.
  _NewPixels(cx, cy, 0);
  if (m_spBitmap) {
    PelFrameRecord frame;
    std::memset(&frame, 0, sizeof(frame));
    frame.pPixels = m_pPixels;
    frame.nStride = cx * 4;
    frame.nBytes = cy * cx * 4;
    frame.nReserved1 = 0;
    frame.nReserved2 = 0;
    // A frame that cannot be read leaves the picture transparent.
    if (pelReadImageFrame(&record, &frame) && frame.nKind == 2) {
      BITMAP bm{0, cx, cy, cx * 4, 0, 32, m_pPixels};
      NormalizeBitmap2(&bm);
    }
    m_spBitmap->PixelsChanged();
  }
  const bool bResult = m_spBitmap && !m_spBitmap->IsNull() && m_spBitmap->Width() >= 1 && m_spBitmap->Height() >= 1;
  pelDestroyDecoder(&record);
  return bResult;
}

bool SkiaBitmapEx::IsValid() const { return m_spBitmap && !m_spBitmap->IsNull(); }

}  // namespace SkiaEx
