/*
 * Swaps the font texture made by ImGui's back end for one owned here, then drops the atlas's CPU
 * pixels. Both functions work on the current ImGui context's atlas and need the GL context
 * current.
 */
#include "platform/window/UiFontTexture.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdint>

#include "platform/window/GlHeaders.h"

namespace sj {

void UiFontTexture::upload() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    bytesPerTexel_ = 4;
#else
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsAlpha8(&coverage, &width, &height);
    // The back end asks the atlas for RGBA texels; one white texel is what it gets.
    atlas->TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
    *atlas->TexPixelsRGBA32 = 0xFFFFFFFFu;
    // At 1x1 the back end reads just that texel; the real size returns below, once its device
    // objects exist.
    atlas->TexWidth = atlas->TexHeight = 1;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // Also clears the atlas's TexID, so it stays null if no coverage texture follows.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    atlas->TexWidth = width;
    atlas->TexHeight = height;
    if (coverage && width > 0 && height > 0) {
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A coverage byte of 128 samples as (1, 1, 1, 0.5).
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // Rows are tightly packed; under the default alignment of 4, a 1022-wide row would be read
        // as 1024 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        texture_ = id;
        bytesPerTexel_ = 1;
        atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)));
    }
#endif
    // Without a texture, the CPU copies remain for another attempt.
    if (!atlas->TexID) return;
    atlas->ClearInputData();
    atlas->ClearTexData();
}

void UiFontTexture::release() {
    // Zero under Emscripten, where the back end owns the texture.
    if (texture_) {
        const GLuint id = texture_;
        glDeleteTextures(1, &id);
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    texture_ = 0;
    bytesPerTexel_ = 0;
}

}  // namespace sj
