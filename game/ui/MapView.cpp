#include "game/ui/MapView.h"

void ShowMapView(int, int) {}
