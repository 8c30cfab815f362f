// Draws the advertising layer's shipped pictures: the house promotions, the icons of
// the other games the cross-promotion shows, and the consent screen's splash and two
// pages (the second with its box ticked). The same bytes on every run.
//
//   adpictures CONTENT_DIR GAME_FOLDER      e.g.  adpictures content snapjaw
#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1, and Picture::set turns them into bytes when a pixel is written. The
// float form lets colours be mixed without rounding.
struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// An RGB canvas of three bytes per pixel, rows from the top down with no padding, black at first.
// The shapes all end in set, which drops pixels outside the canvas, so callers may draw over the
// edges.
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Blends c over what is already there, so drawing order matters. White at alpha 0.85 over a
    // byte of 200 gives about 0.968, stored as 247; the added 0.5 rounds to nearest instead of
    // down.
    void set(int x, int y, Rgb c, float alpha = 1) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 3)];
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<uint8_t>(std::clamp(p[i] / 255.0f * (1 - alpha) + src[i] * alpha, 0.0f, 1.0f) * 255 + 0.5f);
    }
    // Dividing by h_ - 1 makes the last row exactly the bottom colour, so the height must be at
    // least 2.
    void gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) set(x, y, mix(top, bottom, static_cast<float>(y) / static_cast<float>(h_ - 1)));
    }
    // x1 and y1 are excluded: rows 0 to 96 paint 0 through 95. A reversed range paints nothing.
    void rect(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c, alpha);
    }
    // The border lies inside the rectangle. Its corners are painted twice, which doesn't show
    // because the colour is opaque.
    void frame(int x0, int y0, int x1, int y1, int t, Rgb c) {
        rect(x0, y0, x1, y0 + t, c);
        rect(x0, y1 - t, x1, y1, c);
        rect(x0, y0, x0 + t, y1, c);
        rect(x1 - t, y0, x1, y1, c);
    }
    void disc(float cx, float cy, float r, Rgb c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                // Distance to the centre becomes coverage, which softens the rim: with r = 10, a
                // pixel at 9.5 is solid, at 10 half covered and at 10.5 untouched. The scanned box
                // is a pixel larger than the radius to include that rim.
                float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                set(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // A thick line, for the tick mark.
    void line(float x0, float y0, float x1, float y1, float thick, Rgb c) {
        // Stamps a disc every half pixel along the way, which also rounds the ends. The two ends
        // must differ, because len is a divisor.
        const float len = std::hypot(x1 - x0, y1 - y0);
        for (float t = 0; t <= len; t += 0.5f)
            disc(x0 + (x1 - x0) * t / len, y0 + (y1 - y0) * t / len, thick / 2, c);
    }
    // A row of teeth along a jaw line: the game's mark.
    void teeth(int x0, int x1, int y, int size, bool down, Rgb c) {
        // Only whole teeth are drawn; what is left before x1 stays bare. From 103 to 222 at size
        // 10 that is eleven teeth and 9 bare pixels. The size must be at least 1, or x would not
        // advance.
        for (int x = x0; x + size <= x1; x += size)
            for (int i = 0; i < size; ++i) {
                // Column heights rise and fall by two: a size of 10 gives 0, 2, 4, 6, 8, 10, 8, 6,
                // 4, 2, so a tooth is as long as it is wide.
                int half = size / 2, h = (i < half ? i : size - i) * 2;
                for (int k = 0; k < h; ++k) set(x + i, down ? y + k : y - k, c);
            }
    }
    // Blocky text from stb_easy_font, scaled up.
    void text(const std::string& s, int x, int y, int scale, Rgb c) {
        // Each quad takes 64 bytes, so this holds 1562 of them; the font routine stops adding
        // quads when the buffer is full.
        std::vector<char> buffer(99999);
        int quads = stb_easy_font_print(0, 0, const_cast<char*>(s.c_str()), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()));
        const float* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            const float* quad = v + q * 16;  // 4 vertices of x, y, z, colour
            // Floats 0 and 1 are the first corner and 8 and 9 the third, the one diagonally
            // opposite, which is all an upright rectangle needs. Scaling happens after the cut to
            // whole numbers, so letter pixels stay square blocks.
            int qx0 = static_cast<int>(quad[0]), qy0 = static_cast<int>(quad[1]);
            int qx1 = static_cast<int>(quad[8]), qy1 = static_cast<int>(quad[9]);
            rect(x + qx0 * scale, y + qy0 * scale, x + qx1 * scale, y + qy1 * scale, c);
        }
    }
    static int textWidth(const std::string& s, int scale) {
        return stb_easy_font_width(const_cast<char*>(s.c_str())) * scale;
    }
    // Text wider than the picture gets a negative start and is cut at both sides by set.
    void centredText(const std::string& s, int y, int scale, Rgb c) { text(s, (w_ - textWidth(s, scale)) / 2, y, scale, c); }
    bool savePng(const std::filesystem::path& p) const {
        return stbi_write_png(p.string().c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
    }
    bool saveJpg(const std::filesystem::path& p) const {
        return stbi_write_jpg(p.string().c_str(), w_, h_, 3, px_.data(), 90) != 0;
    }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

const Rgb kWhite{1, 1, 1}, kInk{0.1f, 0.13f, 0.12f}, kSwamp{0.16f, 0.42f, 0.22f}, kSea{0.1f, 0.45f, 0.7f},
    kSand{0.93f, 0.82f, 0.55f}, kSun{1, 0.8f, 0.25f};

// A crocodile head in profile with open jaws, from simple shapes.
void croc(Picture& p, float cx, float cy, float s, Rgb skin) {
    // All measures are multiples of s around the centre. The jaws leave a gap of 0.2 s, and teeth
    // of about 0.16 s enter it from both sides.
    p.rect(static_cast<int>(cx - 1.2f * s), static_cast<int>(cy - 0.25f * s), static_cast<int>(cx + 1.2f * s),
           static_cast<int>(cy - 0.05f * s), skin);
    p.rect(static_cast<int>(cx - 1.2f * s), static_cast<int>(cy + 0.15f * s), static_cast<int>(cx + 1.0f * s),
           static_cast<int>(cy + 0.35f * s), mix(skin, kInk, 0.2f));
    // The head disc covers the back ends of both jaws and joins them. The eye must come after it,
    // white before pupil.
    p.disc(cx - 1.1f * s, cy + 0.05f * s, 0.42f * s, skin);
    p.teeth(static_cast<int>(cx - 0.7f * s), static_cast<int>(cx + 1.15f * s), static_cast<int>(cy - 0.05f * s),
            static_cast<int>(0.16f * s), true, kWhite);
    p.teeth(static_cast<int>(cx - 0.7f * s), static_cast<int>(cx + 0.95f * s), static_cast<int>(cy + 0.15f * s),
            static_cast<int>(0.16f * s), false, kWhite);
    p.disc(cx - 1.0f * s, cy - 0.3f * s, 0.13f * s, kWhite);
    p.disc(cx - 0.97f * s, cy - 0.3f * s, 0.06f * s, kInk);
}

// One look for a picture. An empty word means no caption, and word must not be null because its
// first character is read.
struct Promo {
    const char* file;
    Rgb top, bottom, skin;
    const char* word;
};

// Positions are fractions of size, so the 256 pixel promotions and the 128 pixel icons share one
// layout. Caption scale and border width are size / 64, 4 and 2 here, and never less than 2.
void promotion(const Promo& promo, const std::filesystem::path& file, int size) {
    Picture p(size, size);
    p.gradient(promo.top, promo.bottom);
    const float s = static_cast<float>(size);
    p.disc(s * 0.78f, s * 0.2f, s * 0.1f, kSun);
    // Flat ground over the lower part of the gradient, from row 184 at size 256. It must be
    // painted before the crocodile, which reaches below that row.
    p.rect(0, static_cast<int>(s * 0.72f), size, size, promo.bottom);
    croc(p, s * 0.58f, s * 0.55f, s * 0.25f, promo.skin);
    if (promo.word[0]) p.centredText(promo.word, static_cast<int>(s * 0.8f), std::max(2, size / 64), kWhite);
    p.frame(0, 0, size, size, std::max(2, size / 64), mix(promo.skin, kWhite, 0.5f));
    p.savePng(file);
}

// Both pages use the same coordinates; only the tick, the button's colour and its label depend on
// ticked.
void consentPage(const std::filesystem::path& file, bool ticked) {
    Picture p(1024, 576);
    p.gradient(Rgb{0.93f, 0.97f, 0.94f}, Rgb{0.82f, 0.9f, 0.85f});
    p.rect(0, 0, 1024, 96, kSwamp);
    p.centredText("YOUR PRIVACY", 26, 5, kWhite);
    p.rect(72, 130, 952, 430, kWhite, 0.85f);
    p.frame(72, 130, 952, 430, 3, mix(kSwamp, kWhite, 0.4f));
    // The card stays empty above the box: the screen writes the privacy text there.
    // The box the player ticks.
    p.rect(402, 344, 442, 384, kWhite);
    p.frame(402, 344, 442, 384, 4, kInk);
    if (ticked) {
        // A short stroke down and a long one up, meeting at 420, 378. They come after the box and
        // its border, so the tick lies on top.
        p.line(408, 364, 420, 378, 6, kSwamp);
        p.line(420, 378, 442, 346, 6, kSwamp);
    }
    p.text("I agree", 458, 350, 4, kInk);
    // The confirm button's place (the scene's control sits over it).
    p.rect(362, 456, 662, 536, ticked ? kSwamp : Rgb{0.6f, 0.65f, 0.62f});
    p.centredText(ticked ? "CONTINUE" : "TICK FIRST", 482, 4, kWhite);
    p.saveJpg(file);
}

void splash(const std::filesystem::path& file) {
    Picture p(1024, 576);
    p.gradient(kSea, mix(kSea, kInk, 0.6f));
    p.rect(0, 420, 1024, 576, kSand);
    p.disc(820, 120, 60, kSun);
    croc(p, 560, 330, 150, kSwamp);
    p.centredText("SNAPJAW", 460, 9, kInk);
    p.saveJpg(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: adpictures CONTENT_DIR GAME_FOLDER\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path ads = content / "ads";
    const std::filesystem::path icons = ads / "icons";
    const std::filesystem::path consent = content / argv[2];
    // Creates the ads folder too, as the parent of icons.
    std::filesystem::create_directories(icons);
    std::filesystem::create_directories(consent);
    const Promo promos[] = {
        {"promo_bay.png", Rgb{0.35f, 0.7f, 0.95f}, kSea, kSwamp, "BAY RUSH"},
        {"promo_city.png", Rgb{0.55f, 0.45f, 0.75f}, Rgb{0.2f, 0.18f, 0.3f}, Rgb{0.3f, 0.55f, 0.25f}, "CITY JAWS"},
        {"promo_island.png", Rgb{1.0f, 0.7f, 0.45f}, Rgb{0.85f, 0.5f, 0.3f}, Rgb{0.25f, 0.4f, 0.15f}, "ISLAND"},
        {"promo_swamp.png", Rgb{0.5f, 0.75f, 0.45f}, Rgb{0.2f, 0.35f, 0.2f}, Rgb{0.55f, 0.6f, 0.2f}, "SWAMP"},
    };
    for (const Promo& p : promos) promotion(p, ads / p.file, 256);
    // The other games of the cross-promotion, by package name.
    const std::pair<const char*, int> others[] = {
        {"com.snapjaw.bayrush", 0}, {"com.snapjaw.cityjaws", 1}, {"com.snapjaw.islandhop", 2}};
    // The number is an index into promos, so reordering that table changes the icons' looks. The
    // copy's word is emptied to leave out the caption, and the file is named after the package
    // instead of promo.file.
    for (auto [name, look] : others) {
        Promo p = promos[look];
        p.word = "";
        promotion(p, icons / (std::string(name) + ".png"), 128);
    }
    consentPage(consent / "ConsentS1.jpg", false);
    consentPage(consent / "ConsentS2.jpg", true);
    splash(consent / "UserSplash.jpg");
    std::cout << "pictures written under " << content.string() << "\n";
    return 0;
}
