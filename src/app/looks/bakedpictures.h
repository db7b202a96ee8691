// The table tools/iconbake writes at build time (bakedpictures.cpp in the build folder): each
// picture the window shows at start-up, decoded and in the form it is shown in, so that the
// start-up neither decodes nor converts a picture. Read through pictureforms.h.
#pragma once

struct BakedPicture
{
    const char *name; // see pictureforms::isBaked
    int width;
    int height;
    const unsigned int *bits; // premultiplied QRgb values, row by row
};

extern const BakedPicture bakedPictures[];
extern const int bakedPictureCount;
