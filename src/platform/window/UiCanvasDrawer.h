#pragma once
// Draws the UI model on an ImGui draw list: every shown element of every canvas in the
// layout's order (at the window's current size), then the commands of the immediate-mode
// GUI pass on top.
//
// How elements look:
//   - images: a picture when the program provides a texture for the sprite; else the
//     sprite's drawn icon (UiSprites) when its name has one; else a rounded panel in the
//     image colour (flat when it covers the whole screen, as fades and dimmers do; with a
//     soft shadow when it is a large opaque panel). Filled images show their fill amount
//     horizontally, vertically or as a radial sweep, from their fill origin. Images with
//     no visible colour (alpha 0: touch areas) draw nothing;
//   - the image of a button is a raised, glossy key (round for square icon buttons and for
//     the pause and attack controls); a button left at the default white takes the game's
//     button colour. While pressed, a button and everything on it darkens and sinks; a
//     control that is not interactable is drawn greyed and faded, with its labels (but a
//     slider that is not interactable is a gauge, like the health bar, and keeps its look);
//   - texts: their rich-text size runs, wrapped to the element's width and aligned by
//     their anchor, in DejaVu Sans Bold, light texts with a soft drop shadow;
//   - slider fills are pills, slider handles round knobs;
//   - on-screen sticks: the fixed stick's base and the floating stick's background are
//     rings, their handles knobs; the floating stick's touch area itself is not drawn, but
//     while nobody holds it a faint ring shows where the stick comes up;
//   - the map's panel (the display of the scene's Minimap) keeps its own look as the
//     frame; inside it go the drawn map, an outline, dots for people (white) and animals
//     (amber) and the player's arrow at the centre, pointing along their heading.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

namespace sj {

class InputState;
class UiEventSystem;
class UiFonts;
class UiPainter;
struct MinimapFrame;

// A pointer on the screen: the mouse (id -1) or a finger, with its press state.
struct UiPointer {
    int id = -1;
    Vector2 position;
    bool held = false;
};

struct UiDrawStats {
    int images = 0;        // images drawn (panels, icons, pictures, rings, knobs)
    int texts = 0;         // texts drawn
    int icons = 0;         // of the images: drawn icons
    int greyed = 0;        // graphics drawn greyed (their control is not interactable)
    int pressed = 0;       // graphics drawn pressed
    int guiCommands = 0;   // commands of the GUI pass drawn
};

// A texture the program made for a sprite, with the part of it the sprite covers.
struct UiTexture {
    void* id = nullptr;  // an ImTextureID
    Rect uv{0, 0, 1, 1};
};

class UiCanvasDrawer {
public:
    using SpriteTextures = std::function<bool(const std::string& sprite, UiTexture& out)>;

    explicit UiCanvasDrawer(const UiFonts& fonts) : fonts_(&fonts) {}

    void setSpriteTextures(SpriteTextures textures) { textures_ = std::move(textures); }
    // The map of this frame (null: none); it must live until draw() returns.
    void setMinimap(const MinimapFrame* frame) { minimap_ = frame; }

    // The mouse and the fingers as the input service holds them now.
    static std::vector<UiPointer> pointersFrom(const InputState* input);

    UiDrawStats draw(const UiEventSystem& ui, UiPainter& painter, std::span<const UiPointer> pointers) const;

private:
    const UiFonts* fonts_;
    SpriteTextures textures_;
    const MinimapFrame* minimap_ = nullptr;
};

}  // namespace sj
