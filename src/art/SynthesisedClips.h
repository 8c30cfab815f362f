#pragma once
// Makes every synthesised sound known as an audio clip by its name ("sfx/bite"), so scene
// files can name them. The clips carry their length and recipe only: a headless run needs
// no samples, and the window's mixer makes them from the sound bank when first played.
namespace sj {

class AssetLibrary;

void registerSynthesisedClips(AssetLibrary& assets);

}  // namespace sj
