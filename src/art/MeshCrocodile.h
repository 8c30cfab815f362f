#pragma once
// The crocodile: a low, long body with a ridged back, a head whose lower jaw opens, four
// splayed legs and a three-part tail, rigged for the player's clips ("idleStand", "walk",
// "swim", "run", "biteHigh", "Crocodile_Eat", "Kick", "Up"; "Death" too). About 4 m long,
// facing +z, standing on y = 0. Recipe "crocodile".
namespace sj {

class Mesh;

namespace croc {
enum Part { Body, Head, Jaw, Tail1, Tail2, Tail3, LegFL, LegFR, LegBL, LegBR, PartCount };
}

void buildCrocodile(Mesh& mesh);

}  // namespace sj
