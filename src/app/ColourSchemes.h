// The game's four colour schemes, in scheme order: 0 Classic and 1 Sand are light, 2 Amber
// and 3 Graphite dark. Day/night mode swaps 0 with 3 and 1 with 2, so each light scheme has a
// dark partner of the same character.
#pragma once

#include <vector>

#include "themes/Theme.h"

std::vector<Theme> ColourSchemes();
