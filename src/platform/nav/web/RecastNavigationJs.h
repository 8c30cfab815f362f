#pragma once
// Internal to the web build's navigation. The calls the bridge makes into the navigation
// library that runs beside the game in the browser (Detour compiled to WebAssembly, loaded
// by recast_navigation_loader.js before main starts); recast_navigation_library.js holds
// their JS side. That library lives in a heap of its
// own: every mesh, query and crowd of it is found by the address of the C++ object that
// stands for it here, and every array crosses over by copy.
#include <cstddef>

extern "C" {

int sjnav_ready();

unsigned sjnav_mesh_create(const void* mesh, const float* orig, float tileWidth, float tileHeight,
                           int maxTiles, int maxPolys);
void sjnav_mesh_destroy(const void* mesh);
unsigned sjnav_mesh_add_tile(const void* mesh, const unsigned char* data, int size, unsigned* ref);
unsigned sjnav_mesh_remove_tile(const void* mesh, unsigned ref);
unsigned sjnav_mesh_encode_poly(const void* mesh, unsigned salt, unsigned tile, unsigned poly);

unsigned sjnav_query_create(const void* query, const void* mesh, int maxNodes);
void sjnav_query_destroy(const void* query);
unsigned sjnav_query_closest_point(const void* query, unsigned ref, const float* pos,
                                   float* closest, int* overPoly);
unsigned sjnav_query_polygons(const void* query, const float* center, const float* halfExtents,
                              int includeFlags, int excludeFlags, unsigned* refs, int maxRefs,
                              int* count);
unsigned sjnav_query_nearest_poly(const void* query, const float* center, const float* halfExtents,
                                  int includeFlags, int excludeFlags, unsigned* ref, float* point,
                                  int* overPoly);
unsigned sjnav_query_find_path(const void* query, unsigned startRef, unsigned endRef,
                               const float* start, const float* end, unsigned includeFlags,
                               unsigned excludeFlags, unsigned* path, int* count, int maxPath);
unsigned sjnav_query_straight_path(const void* query, const float* start, const float* end,
                                   const unsigned* path, int pathCount, float* points,
                                   unsigned char* flags, unsigned* refs, int* count, int maxPoints,
                                   int options);

int sjnav_crowd_create(const void* crowd, int maxAgents, float maxAgentRadius, const void* mesh);
void sjnav_crowd_destroy(const void* crowd);
// The distance between two agents in the library's agent array: its struct size.
int sjnav_crowd_agent_stride(const void* crowd);
// `floats`: velBias, weightDesVel, weightCurVel, weightSide, weightToi, horizTime;
// `bytes`: gridSize, adaptiveDivs, adaptiveRings, adaptiveDepth.
void sjnav_crowd_set_avoidance(const void* crowd, int idx, const float* floats, const int* bytes);
// `floats`: radius, height, maxAcceleration, maxSpeed, collisionQueryRange,
// pathOptimizationRange, separationWeight; `bytes`: updateFlags, obstacleAvoidanceType,
// queryFilterType.
int sjnav_crowd_add_agent(const void* crowd, const float* pos, const float* floats,
                          const int* bytes);
void sjnav_crowd_update_params(const void* crowd, int idx, const float* floats, const int* bytes);
void sjnav_crowd_remove_agent(const void* crowd, int idx);
int sjnav_crowd_request_move(const void* crowd, int idx, unsigned ref, const float* pos);
int sjnav_crowd_reset_move(const void* crowd, int idx);
void sjnav_crowd_update(const void* crowd, float dt);
void sjnav_crowd_set_velocity(const void* crowd, int idx, const float* vel);
// Copies the agent's bytes (`size` of them) and the polygons of its corridor (up to
// `maxPath`); the corridor's path pointer and count sit at `corridorPathAt` in the agent.
// Returns the corridor's polygon count.
int sjnav_crowd_read_agent(const void* crowd, int idx, void* out, int size, int corridorPathAt,
                           unsigned* path, int maxPath);
// The agent's position and target state as the library's own accessors give them, to
// check that the bytes read above mean what this build's headers say.
void sjnav_crowd_agent_probe(const void* crowd, int idx, float* npos, int* targetState);
}
