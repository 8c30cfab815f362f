#pragma once
// The UI's glyphs on the graphics side. ImGui's OpenGL back end uploads its font atlas as
// RGBA, white with the glyphs' coverage in alpha: four bytes a texel where one says it all
// (4 MB for the game's 1024x1024 atlas). Here the back end is handed a single white texel
// to upload, and the atlas goes up as one byte of coverage a texel, read back as
// (1, 1, 1, coverage) by the texture's swizzle, so the back end's shader sees what it
// always saw. WebGL has no texture swizzle: there the back end's own RGBA upload stays.
//
//     UiFontTexture glyphs;
//     glyphs.upload();    // once ImGui's back end is started and the fonts are added
//     ...
//     glyphs.release();   // before the back end shuts down
namespace sj {

class UiFontTexture {
public:
    // Builds the atlas if needed, uploads it and frees ImGui's CPU copies of it.
    void upload();
    void release();
    // The texture the atlas is drawn from (0 before upload), and its bytes a texel.
    unsigned texture() const { return texture_; }
    int bytesPerTexel() const { return bytesPerTexel_; }

private:
    unsigned texture_ = 0;  // ours, when the atlas went up as coverage only
    int bytesPerTexel_ = 0;
};

}  // namespace sj
