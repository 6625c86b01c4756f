#include "glint32/Glint32.h"

#include <map>
#include <memory>
#include <mutex>

struct GlTexture {
  SIZE size{};
  lx::plat::GlTextureMode mode;
};

namespace {

struct Textures {
  std::mutex lock;
  std::map<HGLTEXTURE, std::unique_ptr<GlTexture>> live;
};

Textures& All() {
  static auto* t = new Textures();
  return *t;
}

}  // namespace

BOOL GetTextureSize(HGLTEXTURE hTexture, SIZE* pSize) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.live.find(hTexture);
  if (it == t.live.end() || !pSize) return FALSE;
  *pSize = it->second->size;
  return TRUE;
}

BOOL SetTextureMode(HGLTEXTURE hTexture, int nMode, int nValue1, int nValue2, int nValue3, int nValue4) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.live.find(hTexture);
  if (it == t.live.end()) return FALSE;
  it->second->mode = lx::plat::GlTextureMode{nMode, {nValue1, nValue2, nValue3, nValue4}};
  return TRUE;
}

namespace lx::plat {

HGLTEXTURE CreateGlTexture(LONG cx, LONG cy) {
  auto tex = std::make_unique<GlTexture>();
  tex->size = SIZE{cx, cy};
  HGLTEXTURE h = tex.get();
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  t.live[h] = std::move(tex);
  return h;
}

void DestroyGlTexture(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  t.live.erase(hTexture);
}

GlTextureMode GetGlTextureMode(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.live.find(hTexture);
  return it == t.live.end() ? GlTextureMode{} : it->second->mode;
}

void ResetGlTextures() {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  t.live.clear();
}

}  // namespace lx::plat
