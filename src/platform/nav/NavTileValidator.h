#pragma once
// Internal to the navigation folder. Checks a mesh tile from a file before Detour sees it.
// Detour trusts its tile data completely: a vertex, neighbour or detail index out of range
// reads outside the tile, and polygons that do not fit together can send a ray cast round
// in circles for ever. A check sum only proves the bytes are the ones written; this proves
// they make a mesh as the baker writes it.
#include <cstddef>
#include <string>

namespace sj {

class NavTileValidator {
public:
    // True when `data` is one whole tile: header, sizes, every index in range, finite
    // coordinates, convex polygons wound one way, and neighbours that share their edge.
    static bool check(const unsigned char* data, std::size_t size, int maxPolys, std::string& error);
};

}  // namespace sj
