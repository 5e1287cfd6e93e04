#pragma once
// The splash picture (a board in perspective with a few pieces under an evening sky) and
// the two pictures of the about window (a white and a black knight on their squares).

#include <QImage>

// The splash picture at scale 1 (342 × 269) or 2.
QImage RenderSplash(int scale);

// The about window's pictures, 64 × 64 at scale 1: which 0 is the white knight on a light
// square facing right, 1 the black knight on a dark square facing left.
QImage RenderAboutPicture(int which, int scale);
