#pragma once
// The title: the scenario's own title function when it names one, otherwise
// the built-in title: two opening pictures revealed from the top, a flash to
// white, and an endless shimmer, which a press of confirm or cancel cuts
// short for the menu (new game, load, information, options, quit). It leaves
// by a flow exception or by closing the program; only a scenario's title
// function can return.

#include <string>
#include <vector>

#include "foundation/graphics/PictureAhead.h"

class CDib;

void TitleScreen();

// Asks for the built-in title's first opening picture, in the scenario
// folder dataDir, to be read ahead (see foundation/graphics/PictureAhead.h);
// the title takes it at its first showing.
void AddTitlePictureAhead(std::vector<CPictureRequest>& requests, const std::string& dataDir);
// Once the scenario is open: a scenario with a title function of its own
// never shows the built-in title, so its picture is not kept.
void ForgetUnusedTitlePictureAhead();

// The frames of the animation, apart from the loop, for checking.
// Reveal frame with the band's top row at y (-128 to 472 in steps of 8).
void DrawTitleReveal(CDib& screen, const CDib& picture, int y);
// Shimmer frame with the band at y: every second row of the pale picture
// shifted sideways at random, wrapping round.
void DrawTitleShimmer(CDib& screen, const CDib& picture, const CDib& pale, int y);
