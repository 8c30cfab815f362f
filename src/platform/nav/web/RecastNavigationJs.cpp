// Each call forwards to Module.sjNav (recast_navigation_loader.js), which owns the objects
// of the navigation library and copies between its heap and the game's.
#include "platform/nav/web/RecastNavigationJs.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, sjnav_ready, (), { return Module.sjNav ? 1 : 0; });

// The address of the C++ mesh is the key under which the loader keeps its own mesh, so later calls
// need only that pointer. The returned status comes back as a plain number, which dtNavMesh::init
// tests with dtStatusFailed.
EM_JS(unsigned, sjnav_mesh_create, (const void* mesh, const float* orig, float tileWidth, float tileHeight, int maxTiles, int maxPolys), {
    return Module.sjNav.meshCreate(mesh, orig, tileWidth, tileHeight, maxTiles, maxPolys);
});
EM_JS(void, sjnav_mesh_destroy, (const void* mesh), { Module.sjNav.meshDestroy(mesh); });
// Both data and ref are addresses in the game's heap: the tile's bytes are read from the first,
// and the new tile's reference is written to the second.
EM_JS(unsigned, sjnav_mesh_add_tile, (const void* mesh, const unsigned char* data, int size, unsigned* ref), {
    return Module.sjNav.meshAddTile(mesh, data, size, ref);
});
// A 32-bit integer reaches JavaScript signed, so a reference whose top bit is set would arrive
// negative. The unsigned shift by zero restores it: 0x80000001 arrives as -2147483647 and goes on
// as 2147483649.
EM_JS(unsigned, sjnav_mesh_remove_tile, (const void* mesh, unsigned ref), {
    return Module.sjNav.meshRemoveTile(mesh, ref >>> 0);
});
EM_JS(unsigned, sjnav_mesh_encode_poly, (const void* mesh, unsigned salt, unsigned tile, unsigned poly), {
    return Module.sjNav.meshEncodePoly(mesh, salt >>> 0, tile >>> 0, poly >>> 0);
});

EM_JS(unsigned, sjnav_query_create, (const void* query, const void* mesh, int maxNodes), {
    return Module.sjNav.queryCreate(query, mesh, maxNodes);
});
EM_JS(void, sjnav_query_destroy, (const void* query), { Module.sjNav.queryDestroy(query); });
EM_JS(unsigned, sjnav_query_closest_point, (const void* query, unsigned ref, const float* pos, float* closest, int* overPoly), {
    return Module.sjNav.closestPoint(query, ref >>> 0, pos, closest, overPoly);
});
// A status with DT_BUFFER_TOO_SMALL makes dtNavMeshQuery::queryPolygons ask again with a larger
// refs array, so that bit must come through unchanged.
EM_JS(unsigned, sjnav_query_polygons, (const void* query, const float* center, const float* halfExtents, int includeFlags, int excludeFlags, unsigned* refs, int maxRefs, int* count), {
    return Module.sjNav.polygons(query, center, halfExtents, includeFlags, excludeFlags, refs, maxRefs, count);
});
// dtNavMeshQuery::findNearestPoly passes a null overPoly, which arrives here as the number 0.
EM_JS(unsigned, sjnav_query_nearest_poly, (const void* query, const float* center, const float* halfExtents, int includeFlags, int excludeFlags, unsigned* ref, float* point, int* overPoly), {
    return Module.sjNav.nearestPoly(query, center, halfExtents, includeFlags, excludeFlags, ref, point, overPoly);
});
EM_JS(unsigned, sjnav_query_straight_path, (const void* query, const float* start, const float* end, const unsigned* path, int pathCount, float* points, unsigned char* flags, unsigned* refs, int* count, int maxPoints, int options), {
    return Module.sjNav.straightPath(query, start, end, path, pathCount, points, flags, refs, count, maxPoints, options);
});

// Zero means that no crowd was made; dtCrowd::init then returns false before it allocates its
// agents.
EM_JS(int, sjnav_crowd_create, (const void* crowd, int maxAgents, float maxAgentRadius, const void* mesh), {
    return Module.sjNav.crowdCreate(crowd, maxAgents, maxAgentRadius, mesh);
});
EM_JS(void, sjnav_crowd_destroy, (const void* crowd), { Module.sjNav.crowdDestroy(crowd); });
EM_JS(int, sjnav_crowd_agent_stride, (const void* crowd), { return Module.sjNav.agentStride(crowd); });
// Despite its name, bytes points to 32-bit ints, so its entries lie four bytes apart. The order of
// both arrays is a contract with dtCrowd::setObstacleAvoidanceParams.
EM_JS(void, sjnav_crowd_set_avoidance, (const void* crowd, int idx, const float* floats, const int* bytes), {
    Module.sjNav.setAvoidance(crowd, idx, floats, bytes);
});
// A negative result means the agent was not added; dtCrowd::addAgent checks the layout only for an
// index of zero or more.
EM_JS(int, sjnav_crowd_add_agent, (const void* crowd, const float* pos, const float* floats, const int* bytes), {
    return Module.sjNav.addAgent(crowd, pos, floats, bytes);
});
EM_JS(void, sjnav_crowd_update_params, (const void* crowd, int idx, const float* floats, const int* bytes), {
    Module.sjNav.updateParams(crowd, idx, floats, bytes);
});
EM_JS(void, sjnav_crowd_remove_agent, (const void* crowd, int idx), { Module.sjNav.removeAgent(crowd, idx); });
EM_JS(int, sjnav_crowd_request_move, (const void* crowd, int idx, unsigned ref, const float* pos), {
    return Module.sjNav.requestMove(crowd, idx, ref >>> 0, pos);
});
EM_JS(int, sjnav_crowd_reset_move, (const void* crowd, int idx), { return Module.sjNav.resetMove(crowd, idx); });
EM_JS(void, sjnav_crowd_update, (const void* crowd, float dt), { Module.sjNav.update(crowd, dt); });
// flushEdits in the crowd sends pending velocities through this before other agent calls, so an
// edit is not overwritten by the next read.
EM_JS(void, sjnav_crowd_set_velocity, (const void* crowd, int idx, const float* vel), {
    Module.sjNav.setVelocity(crowd, idx, vel);
});
// The size and the corridor offset come from the C++ struct, so the JavaScript side needs no
// layout constants of its own.
EM_JS(int, sjnav_crowd_read_agent, (const void* crowd, int idx, void* out, int size, int corridorPathAt, unsigned* path, int maxPath), {
    return Module.sjNav.readAgent(crowd, idx, out, size, corridorPathAt, path, maxPath);
});
EM_JS(void, sjnav_crowd_agent_probe, (const void* crowd, int idx, float* npos, int* targetState), {
    Module.sjNav.probeAgent(crowd, idx, npos, targetState);
});
// clang-format on
