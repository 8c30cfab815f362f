#pragma once
// Particle bursts drawn by the particle shaders ("Particles/Blood", "Particles/Splash",
// "Particles/Bubbles", "Particles/Sparkle"): each particle is one quad whose four corners
// share the start point and the launch direction (the normal) and carry the corner in
// their uv (-1..1). The shader flies, grows and fades them in a loop while the object is
// shown. Recipes "blood", "splash", "bubbles", "sparkle".
namespace sj {

class Mesh;

void buildBlood(Mesh& mesh);
void buildSplash(Mesh& mesh);
void buildBubbles(Mesh& mesh);
void buildSparkle(Mesh& mesh);

}  // namespace sj
