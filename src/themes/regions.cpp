// The three panel shapes as point lists.
#include "themes/regions.h"

namespace themes {

std::vector<base::Point> panelRegion(int shape, bool right) {
    switch (shape) {
    case kShapeCut:
        if (right) return {{24, 0}, {0, 24}, {0, 330}, {24, 355}};
        return {{0, 0}, {24, 24}, {24, 330}, {0, 355}};
    case kShapeRounded:
        // The bottom row (y = 354) lies outside: the polygon's lowest edge runs along it.
        if (right) {
            return {{24, 0}, {9, 0}, {5, 1}, {2, 3}, {0, 7}, {0, 347}, {2, 351}, {5, 353}, {9, 354}, {24, 354}};
        }
        return {{0, 0}, {15, 0}, {19, 1}, {22, 3}, {24, 7}, {24, 347}, {22, 351}, {19, 353}, {15, 354}, {0, 354}};
    case kShapeRectangle:
    default: return {{0, 0}, {24, 0}, {24, 355}, {0, 355}};
    }
}

}  // namespace themes
