#pragma once
// The host's image manager, told of every plain image static the plug-in
// makes and destroys. It keeps no reference; the stand-in counts the
// elements alive so that tests can see each creation matched.
struct ILxImageStatic;

namespace business::imgMgr {

void OnCreateLxImageStatic(ILxImageStatic* pImage);
void OnDestroyLxImageStatic(ILxImageStatic* pImage);

}  // namespace business::imgMgr

namespace lx::plat {

// Image statics announced and not yet withdrawn.
long LiveLxImageStaticCount();

}  // namespace lx::plat
