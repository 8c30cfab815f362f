/*
 * Uploads ImGui's glyph atlas through UiFontTexture in a real OpenGL context, then draws text with
 * it and reads the pixels back. The fixture sets up a hidden window, a GL context, an ImGui
 * context and the OpenGL back end in that order, and takes them down in reverse. The test looks
 * first at the texture and the atlas's bookkeeping, then at the picture, which shows whether the
 * shader gets the coverage as it expects.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <vector>

#include "platform/window/GlHeaders.h"
#include "platform/window/UiFontTexture.h"
#include "platform/window/WindowApp.h"

namespace sj::test {
namespace {

// ImGui's own back end over a bare window, with the glyphs uploaded by UiFontTexture.
class FontTextureWindow : public ::testing::Test {
protected:
    // A skip or a failed assertion leaves early, and TearDown still runs after it. The handles
    // start out null and `started` is set last, so TearDown can tell how far this got.
    void SetUp() override {
        std::string why;
        if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads these attributes when the window and context are created, so they come first.
        // Core 3.3 matches the "#version 330" given to the back end.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("glyphs", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        gl = SDL_GL_CreateContext(window);
        ASSERT_NE(gl, nullptr) << SDL_GetError();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        // No platform back end is running to fill in the display size, and ImGui needs it for a
        // frame.
        ImGui::GetIO().DisplaySize = ImVec2(kSize, kSize);
        ImGui_ImplOpenGL3_Init("#version 330");
        started = true;
    }
    void TearDown() override {
        if (started) {
            // Texture and back end go while the GL context still exists, since deleting GL objects
            // needs a current one.
            glyphs.release();
            ImGui_ImplOpenGL3_Shutdown();
            ImGui::DestroyContext();
        }
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // White "HHH" on black, big; the picture read back (RGBA, bottom row first).
    std::vector<unsigned char> drawText() {
        // Nothing swaps the buffers, so the pixels are read from the buffer just drawn to. The
        // null font means ImGui's current one, scaled to 60 pixels.
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        ImGui::GetForegroundDrawList()->AddText(nullptr, 60.0f, ImVec2(4, 20), IM_COL32_WHITE, "HHH");
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        std::vector<unsigned char> rgba(static_cast<size_t>(kSize) * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static constexpr int kSize = 128;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool started = false;
    UiFontTexture glyphs;
};

TEST_F(FontTextureWindow, GlyphsGoUpAsCoverageAndDrawWhiteWithSoftEdges) {
    glyphs.upload();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ASSERT_NE(glyphs.texture(), 0u);
    EXPECT_EQ(glyphs.bytesPerTexel(), 1);
    // The back end binds whatever TexID holds, so it has to carry the GL texture's name.
    EXPECT_EQ(atlas->TexID, reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glyphs.texture())));
    EXPECT_EQ(atlas->TexPixelsAlpha8, nullptr) << "the CPU copy is freed once uploaded";
    EXPECT_EQ(atlas->TexPixelsRGBA32, nullptr);
    glBindTexture(GL_TEXTURE_2D, glyphs.texture());
    GLint format = 0, width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // One red channel of 8 bits, agreeing with the single byte per texel above.
    EXPECT_EQ(format, GL_R8);
    EXPECT_GT(width, 1) << "the whole atlas, not the stand-in texel the back end was handed";

    const std::vector<unsigned char> picture = drawText();
    int white = 0, black = 0, between = 0, tinted = 0;
    for (size_t i = 0; i < picture.size(); i += 4) {
        const int r = picture[i], g = picture[i + 1], b = picture[i + 2];
        // A one-channel texture samples as (r, 0, 0, 1) unless its channels are swizzled, so a
        // missing swizzle would show up here as tinted pixels.
        if (r != g || g != b) ++tinted;
        if (r > 240) ++white;
        else if (r < 15) ++black;
        else ++between;
    }
    EXPECT_EQ(tinted, 0) << "white text on black stays grey";
    EXPECT_GT(white, 100) << "the strokes of the letters";
    // Half of the 128 x 128 picture is 8192 pixels.
    EXPECT_GT(black, kSize * kSize / 2) << "around them, nothing: the quads are not filled";
    EXPECT_GT(between, 20) << "smoothed edges";
}

}  // namespace
}  // namespace sj::test
