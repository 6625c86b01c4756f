#pragma once
// The element kinds a layout may use, as KIND(node name, interface): the node
// name of the layout file and the framework interface of the kind, whose id
// is also the kind's class id. The layout reader makes its kinds from this
// list, and the layout step of the build types each kept element's
// reference by it, so the two never disagree.
#define LX_PW_LAYOUT_KINDS(KIND)        \
  KIND(Frame, IPwFrame)                 \
  KIND(Control, IPwControl)             \
  KIND(StackPanel, IPwStackPanel)       \
  KIND(DockPanel, IPwDockPanel)         \
  KIND(GridPanel, IPwGridPanel)         \
  KIND(ScrollView, IPwScrollView)       \
  KIND(Static, IPwStatic)               \
  KIND(RichStatic, IPwRichStaticEx)     \
  KIND(ImageStatic, IPwImageStatic)     \
  KIND(LoadingImage, IPwLoadingImage)   \
  KIND(Picture, IPwPicture)             \
  KIND(GifAnimation, IPwGifAnimation)   \
  KIND(Button, IPwButton)               \
  KIND(SliderBar, IPwSliderBar)         \
  KIND(ListView, IPwListView)           \
  KIND(Menu, IPwMenuEx)                 \
  KIND(Window, IPwWindow)               \
  KIND(Popup, IPwPopup)

