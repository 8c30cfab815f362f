// The functions the navigation bridge calls (RecastNavigationJs.h), as a library of the
// link: each forwards to Module.sjNav (recast_navigation_loader.js), which owns the objects
// of the navigation library and copies between its heap and the game's. A link library
// rather than code in a C++ file, so that a program linking the navigation as a static
// library finds them all.
mergeInto(LibraryManager.library, {
  sjnav_ready: function () { return Module.sjNav ? 1 : 0; },
  sjnav_mesh_create: function (mesh, orig, tileWidth, tileHeight, maxTiles, maxPolys) { return Module.sjNav.meshCreate(mesh, orig, tileWidth, tileHeight, maxTiles, maxPolys); },
  sjnav_mesh_destroy: function (mesh) { Module.sjNav.meshDestroy(mesh); },
  sjnav_mesh_add_tile: function (mesh, data, size, ref) { return Module.sjNav.meshAddTile(mesh, data, size, ref); },
  sjnav_mesh_remove_tile: function (mesh, ref) { return Module.sjNav.meshRemoveTile(mesh, ref >>> 0); },
  sjnav_mesh_encode_poly: function (mesh, salt, tile, poly) { return Module.sjNav.meshEncodePoly(mesh, salt >>> 0, tile >>> 0, poly >>> 0); },
  sjnav_query_create: function (query, mesh, maxNodes) { return Module.sjNav.queryCreate(query, mesh, maxNodes); },
  sjnav_query_destroy: function (query) { Module.sjNav.queryDestroy(query); },
  sjnav_query_closest_point: function (query, ref, pos, closest, overPoly) { return Module.sjNav.closestPoint(query, ref >>> 0, pos, closest, overPoly); },
  sjnav_query_polygons: function (query, center, halfExtents, includeFlags, excludeFlags, refs, maxRefs, count) { return Module.sjNav.polygons(query, center, halfExtents, includeFlags, excludeFlags, refs, maxRefs, count); },
  sjnav_query_nearest_poly: function (query, center, halfExtents, includeFlags, excludeFlags, ref, point, overPoly) { return Module.sjNav.nearestPoly(query, center, halfExtents, includeFlags, excludeFlags, ref, point, overPoly); },
  sjnav_query_find_path: function (query, startRef, endRef, start, end, includeFlags, excludeFlags, path, count, maxPath) { return Module.sjNav.findPath(query, startRef >>> 0, endRef >>> 0, start, end, includeFlags, excludeFlags, path, count, maxPath); },
  sjnav_query_straight_path: function (query, start, end, path, pathCount, points, flags, refs, count, maxPoints, options) { return Module.sjNav.straightPath(query, start, end, path, pathCount, points, flags, refs, count, maxPoints, options); },
  sjnav_crowd_create: function (crowd, maxAgents, maxAgentRadius, mesh) { return Module.sjNav.crowdCreate(crowd, maxAgents, maxAgentRadius, mesh); },
  sjnav_crowd_destroy: function (crowd) { Module.sjNav.crowdDestroy(crowd); },
  sjnav_crowd_agent_stride: function (crowd) { return Module.sjNav.agentStride(crowd); },
  sjnav_crowd_set_avoidance: function (crowd, idx, floats, bytes) { Module.sjNav.setAvoidance(crowd, idx, floats, bytes); },
  sjnav_crowd_add_agent: function (crowd, pos, floats, bytes) { return Module.sjNav.addAgent(crowd, pos, floats, bytes); },
  sjnav_crowd_update_params: function (crowd, idx, floats, bytes) { Module.sjNav.updateParams(crowd, idx, floats, bytes); },
  sjnav_crowd_remove_agent: function (crowd, idx) { Module.sjNav.removeAgent(crowd, idx); },
  sjnav_crowd_request_move: function (crowd, idx, ref, pos) { return Module.sjNav.requestMove(crowd, idx, ref >>> 0, pos); },
  sjnav_crowd_reset_move: function (crowd, idx) { return Module.sjNav.resetMove(crowd, idx); },
  sjnav_crowd_update: function (crowd, dt) { Module.sjNav.update(crowd, dt); },
  sjnav_crowd_set_velocity: function (crowd, idx, vel) { Module.sjNav.setVelocity(crowd, idx, vel); },
  sjnav_crowd_read_agent: function (crowd, idx, out, size, corridorPathAt, path, maxPath) { return Module.sjNav.readAgent(crowd, idx, out, size, corridorPathAt, path, maxPath); },
  sjnav_crowd_agent_probe: function (crowd, idx, npos, targetState) { Module.sjNav.probeAgent(crowd, idx, npos, targetState); },
});
