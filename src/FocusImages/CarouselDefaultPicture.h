#pragma once
// The carousels' default picture (shown while an item's picture is missing
// or still coming): like the cards' default it covers the whole picture
// area, drawn at the area's size, its mark kept in shape.
#include "com/String.h"
#include "CustomControls/LxImageStatic.h"

namespace focus_images {

// One of the carousels' default pictures (any case).
bool IsCarouselDefaultPicture(const CString& strPath);

// Puts a picture on a carousel picture element and starts its decode: an
// item's own picture at its natural size (the carousel crops or scales it),
// the default at the size the area last gave it.
void PutCarouselPicture(ILxImageStatic* pPicture, const CString& strPath);

// The default covers the picture area: no margin, the area's size, and drawn
// at that size (decoded again when the area changed).
void FitDefaultPictureToArea(ILxImageStatic* pPicture, SIZE area);

}  // namespace focus_images
