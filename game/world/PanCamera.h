#pragma once
// The camera glide of a cast: the map from one camera origin to another
// with a screen tint, one picture per frame.

// Glides the camera from (x0, y0) to (x1, y1) over `frames` frames
// (frames + 1 pictures), tinting every picture by mode: 1 darkens towards
// half, -1 fades that darkening out, 2 whitens towards half, -2 fades the
// whitening out, anything else leaves the picture. The last picture is kept
// in work screen 1 before particles and floating texts are drawn on it.
// Nothing for frames < 0; frames 0 shows one picture at the end point.
void PanCamera(int x0, int y0, int x1, int y1, int frames, int mode);

// The tint of picture i of `frames` under the mode, as the level handed to
// the darkness or lightness effect; -1 when the mode tints nothing.
int PanTintLevel(int mode, int i, int frames);
